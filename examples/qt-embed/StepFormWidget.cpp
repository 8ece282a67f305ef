/*
 * Embeds a form in a Qt widget by passing Qt's events to embedded_ and drawing the pixels it
 * holds. Input is translated on the way in: modifiers, buttons and keys through the helpers below,
 * positions and sizes from Qt's logical units to device pixels by scale(). In the other direction,
 * two callbacks set in the constructor turn the form's dirty regions into Qt updates and its
 * cursor into a Qt shape.
 */
#include "StepFormWidget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

using namespace sc;

namespace {

TShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
  if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
  if (buttons & Qt::LeftButton) shift.Include(ssLeft);
  if (buttons & Qt::RightButton) shift.Include(ssRight);
  if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
  return shift;
}

// Returns false for any other button and leaves result unset, so callers must return before they
// read it.
bool mouseButton(Qt::MouseButton button, TMouseButton& result) {
  switch (button) {
    case Qt::LeftButton: result = mbLeft; return true;
    case Qt::RightButton: result = mbRight; return true;
    case Qt::MiddleButton: result = mbMiddle; return true;
    default: return false;
  }
}

// The keys the form's controls use; Tab stays Qt's, for its focus chain.
int virtualKey(int key) {
  // Letters and digits map by offset, so Key_C gives 'A' + 2 = 'C'. The result is the same with or
  // without Shift, which travels in the shift state; 0 means the key has no mapping and callers
  // skip it.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

Qt::CursorShape cursorShape(TCursor cursor) {
  switch (cursor) {
    case crHandPoint: return Qt::PointingHandCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crCross: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

StepFormWidget::StepFormWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The form takes the room the layout has; beside fixed-height buttons
  // a preferred height would be cut to theirs.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Without tracking Qt sends moves only while a button is held, and the form would miss plain
  // hovering.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to cover the whole exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The form takes a whole-number scale of at least 1: a ratio of 1.25 becomes 1, and 1.5 becomes
  // 2.
  embedded_.SetScale(std::max(1, static_cast<int>(std::lround(devicePixelRatioF()))));
  // update() only queues a paint; the drawing happens later, in paintEvent.
  embedded_.OnRepaint = [this] {
    for (const TRect& r : embedded_.TakeDirty().Rects())
      update(QRect(r.Left / scale(), r.Top / scale(), (r.Width() + scale() - 1) / scale(),
                   (r.Height() + scale() - 1) / scale()));
  };
  embedded_.OnCursorChange = [this](TCursor cursor) { setCursor(cursorShape(cursor)); };
}

QSize StepFormWidget::sizeHint() const {
  const TPoint size = embedded_.GetPreferredSize();
  return QSize(size.x / scale(), size.y / scale());
}

void StepFormWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TSurface& pixels = embedded_.GetPixels();
  // The form's pixels, borrowed for the draw.
  QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(), pixels.Width() * 4,
               QImage::Format_RGB32);
  // Makes Qt draw the device pixels at logical size: 600 pixels cover 300 units at scale 2.
  image.setDevicePixelRatio(scale());
  // Fills what the image may not reach.
  painter.fillRect(event->rect(), palette().window());
  painter.setClipRegion(event->region());
  painter.drawImage(QPoint(0, 0), image);
}

void StepFormWidget::resizeEvent(QResizeEvent*) { embedded_.SetSize(width() * scale(), height() * scale()); }

void StepFormWidget::mouseMoveEvent(QMouseEvent* event) {
  // Scaled before rounding to keep half units: 10.5 at scale 2 is 21, while rounding first would
  // give 22.
  const QPoint p = (event->position() * scale()).toPoint();
  embedded_.MouseMove(p.x(), p.y(), shiftState(event->modifiers(), event->buttons()));
}

void StepFormWidget::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!mouseButton(event->button(), button)) return;
  const QPoint p = (event->position() * scale()).toPoint();
  // The cast keeps the low 32 bits of Qt's millisecond timestamp, which wrap after about 49 days.
  embedded_.MouseDown(button, p.x(), p.y(), shiftState(event->modifiers(), event->buttons()),
                      static_cast<std::uint32_t>(event->timestamp()));
}

void StepFormWidget::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!mouseButton(event->button(), button)) return;
  const QPoint p = (event->position() * scale()).toPoint();
  embedded_.MouseUp(button, p.x(), p.y(), shiftState(event->modifiers(), event->buttons()));
}

void StepFormWidget::wheelEvent(QWheelEvent* event) {
  const QPoint p = (event->position() * scale()).toPoint();
  // A purely horizontal scroll has a zero y delta and is dropped.
  if (const int delta = event->angleDelta().y()) embedded_.MouseWheel(p.x(), p.y(), delta);
}

void StepFormWidget::keyPressEvent(QKeyEvent* event) {
  const TShiftState shift = shiftState(event->modifiers(), Qt::NoButton);
  // The key goes first, its text after it: pressing A sends KeyDown('A'), then Text("a"). A
  // character whose key has no mapping still arrives through Text.
  if (const int key = virtualKey(event->key())) embedded_.KeyDown(key, shift);
  // KeyDown typed the characters of Return, Backspace and Escape already.
  if (!event->text().isEmpty() && event->text().at(0).unicode() >= 0x20 && event->text().at(0).unicode() != 0x7F)
    embedded_.Text(event->text().toStdString());
}

void StepFormWidget::keyReleaseEvent(QKeyEvent* event) {
  if (const int key = virtualKey(event->key())) embedded_.KeyUp(key, shiftState(event->modifiers(), Qt::NoButton));
}

void StepFormWidget::focusInEvent(QFocusEvent*) { embedded_.FocusIn(); }

void StepFormWidget::focusOutEvent(QFocusEvent*) { embedded_.FocusOut(); }

void StepFormWidget::enterEvent(QEnterEvent* event) {
  embedded_.MouseEnter();
  const QPoint p = (event->position() * scale()).toPoint();
  // Gives the form the pointer's position at once, without waiting for the next move.
  embedded_.MouseMove(p.x(), p.y(), shiftState(event->modifiers(), Qt::NoButton));
}

void StepFormWidget::leaveEvent(QEvent*) { embedded_.MouseLeave(); }
