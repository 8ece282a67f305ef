#pragma once
#include <QWidget>

#include <platform/host/EmbeddedForm.h>

// A Qt widget that shows a form: it gives the form its size and scale,
// forwards its input, paints the form's pixels where they changed and
// takes the cursor the form asks for. Tab moves the focus in and out as
// between any Qt widgets.
class StepFormWidget : public QWidget {
public:
  explicit StepFormWidget(QWidget* parent = nullptr);

  // Creates the form shown, as TApplication::CreateForm does; before the
  // widget goes into a layout, which keeps the size hint it first saw.
  template <class T, class... A>
  T& createForm(A&&... args) {
    T& form = embedded_.CreateForm<T>(std::forward<A>(args)...);
    updateGeometry();
    return form;
  }
  sc::TEmbeddedForm& embedded() { return embedded_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  // Whole device pixels per Qt pixel: Qt's own coordinates stay whole.
  int scale() const { return static_cast<int>(embedded_.GetScale()); }

  sc::TApplication application_;  // before the form: it goes last
  sc::TEmbeddedForm embedded_{application_};
};
