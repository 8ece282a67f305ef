/*
 * Checks how a form divides its outer size into frame, menu and client area, how it passes its
 * state to a host window, and how the application creates, owns, runs and closes forms. The
 * FormTest cases drive the fixture's Form and App directly; the ApplicationTest cases build their
 * own TApplication, because the first one alive becomes the global Application. Test hosts record
 * windows, presents and runs, and are handed over to the application, so the tests keep a raw
 * pointer to read them. The last tests cover which children a form lists and which properties its
 * class info publishes.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

#include "ControlsFixture.h"
#include "platform/controls/CustomPanel.h"
#include "platform/windowing/MenuBar.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"

using namespace sc;

namespace {

// A menu bar that draws nothing, since these tests measure only the room a bar takes.
class TPlainBar : public TMenuBar {
public:
  using TMenuBar::TMenuBar;
  void PaintBar(TCanvas&, const TRect&) override {}
};

using FormTest = ControlsFixture;

// The sizes show 8 pixels of frame across, 27 of frame and caption down, and 19 more for a menu:
// 830 - 8 = 822, 594 - 27 = 567, 613 - 27 - 19 = 567. The surface includes the menu strip but not
// the frame, so with a menu it is 567 + 19 = 586 high. An outer size smaller than the frame, such
// as 5x10, gives an empty client area and not a negative one.
TEST_F(FormTest, OuterSizeCountsFrameCaptionAndMenu) {
  struct Case {
    bool Menu;
    int Width, Height, ClientWidth, ClientHeight, SurfaceHeight;
  };
  for (const Case& c : {Case{false, 830, 594, 822, 567, 567}, Case{true, 830, 613, 822, 567, 586},
                        Case{false, 8, 27, 0, 0, 0}, Case{false, 5, 10, 0, 0, 0}}) {
    TPlainBar* bar = c.Menu ? TComponent::Create<TPlainBar>(Form) : nullptr;
    Form->SetMenu(bar);
    Form->SetBounds(0, 0, c.Width, c.Height);
    Form->Show();
    EXPECT_EQ(Form->GetClientRect(), Rect(0, 0, c.ClientWidth, c.ClientHeight)) << c.Width << "x" << c.Height;
    EXPECT_EQ(Form->Surface().Width(), c.ClientWidth);
    EXPECT_EQ(Form->Surface().Height(), c.SurfaceHeight);
    // Setting the client size gives back the same outer size.
    if (c.ClientWidth > 0) {
      Form->SetClientWidth(c.ClientWidth);
      Form->SetClientHeight(c.ClientHeight);
      EXPECT_EQ(Form->GetWidth(), c.Width);
      EXPECT_EQ(Form->GetHeight(), c.Height);
    }
    // The bar is detached before it is freed, so each case starts with no menu. In the cases
    // without a menu, Free is given a null pointer.
    Form->SetMenu(nullptr);
    TComponent::Free(bar);
  }
}

TEST_F(FormTest, MenuTakesItsHeightFromTheClientArea) {
  auto* client = Add<TProbeControl>(Form, "Client", Bounds(0, 0, 1, 1));
  // Aligned to the client area, the 1x1 control grows to 200x150 and then shows how much room the
  // menu leaves.
  client->SetAlign(alClient);
  Form->Show();
  // Drops the size messages from showing the form, so the log holds only what SetMenu causes.
  Log.clear();
  auto* bar = TComponent::Create<TPlainBar>(Form);
  Form->SetMenu(bar);
  EXPECT_EQ(Form->GetHeight(), 177);  // the outer size stays
  EXPECT_EQ(Form->GetClientHeight(), 131);
  // The form hears of its new size before the child aligned in it, and each hears once: 150 - 19 =
  // 131.
  EXPECT_EQ(Log, (TLog{"Form: size 200x131", "Client: size 200x131"}));
  // The surface keeps its full 150 rows, as the menu is painted on it above the client area.
  EXPECT_EQ(Form->Surface().Height(), 150);
  // Freeing the menu gives the room back.
  TComponent::Free(bar);
  EXPECT_EQ(Form->GetMenu(), nullptr);
  EXPECT_EQ(client->GetHeight(), 150);
}

TEST_F(FormTest, ShowGivesTheFormAHostWindow) {
  auto host = std::make_unique<TTestHost>();
  // SetHost takes the unique_ptr, so this raw pointer is taken first; it is good for as long as
  // the application keeps the host.
  TTestHost* h = host.get();
  App->SetHost(std::move(host));
  Form->SetCaption("Steps");
  Form->SetBounds(30, 40, 208, 177);
  Form->GetConstraints()->SetMinWidth(100);
  Form->GetConstraints()->SetMinHeight(80);
  auto* panel = Add<TProbeControl>(Form, "Panel", Bounds(0, 0, 10, 10), clRed);
  Form->Show();
  ASSERT_EQ(h->Windows.size(), 1u);
  TTestWindow* w = h->Windows[0];
  EXPECT_EQ(Form->Window(), w);
  EXPECT_EQ(w->Caption, "Steps");
  EXPECT_EQ(w->Bounds, Bounds(30, 40, 208, 177));
  // The constraints are set before Show, so the new window has to receive them along with its
  // caption and bounds.
  EXPECT_EQ(w->MinSize, (TPoint{100, 80}));
  EXPECT_TRUE(panel->HandleAllocated());

  // Idle paints and presents what changed.
  App->Idle();
  ASSERT_EQ(w->Presents.size(), 1u);
  // The first paint covers the whole client area: 208 - 8 = 200 by 177 - 27 = 150.
  EXPECT_EQ(w->Presents[0], TRegion(Bounds(0, 0, 200, 150)));
  App->Idle();
  // With nothing invalidated in between, a second Idle presents nothing.
  EXPECT_EQ(w->Presents.size(), 1u);
  panel->Invalidate();
  App->Idle();
  ASSERT_EQ(w->Presents.size(), 2u);
  // Only the invalidated panel is presented again, not the whole form.
  EXPECT_EQ(w->Presents[1], TRegion(Bounds(0, 0, 10, 10)));

  // The form tells its window of later changes.
  Form->SetCaption("Other");
  Form->SetLeft(50);
  EXPECT_EQ(w->Caption, "Other");
  EXPECT_EQ(w->Bounds, Bounds(50, 40, 208, 177));
  // The call plays a window resized from outside. The 50x50 request becomes the minimum 100x80,
  // which is also sent back to the window, and the client area is then 100 - 8 = 92 by 80 - 27 =
  // 53.
  Form->Engine().Resize(50, 50);  // held to the constraints
  EXPECT_EQ(w->Bounds, Bounds(50, 40, 100, 80));
  EXPECT_EQ(Form->GetClientRect(), Rect(0, 0, 92, 53));
}

TEST_F(FormTest, ActivationAndClosing) {
  std::vector<std::string> events;
  Form->SetOnActivate([&](TObject*) { events.push_back("activate"); });
  Form->SetOnDeactivate([&](TObject*) { events.push_back("deactivate"); });
  Form->SetOnClose([&](TObject*) { events.push_back("close"); });
  Form->Engine().Activate(true);
  // A repeated activation raises no second event; only a change of state does.
  Form->Engine().Activate(true);
  Form->Engine().Activate(false);
  Form->Show();
  Form->Engine().Close();
  EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate", "close"}));
  // The application has no main form here, so closing hides the form and raises its event but does
  // not terminate the program.
  EXPECT_FALSE(Form->GetVisible());
  // The first form made is the main form: closing it ends the program.
  EXPECT_EQ(App->GetMainForm(), nullptr);
  EXPECT_FALSE(App->Terminated());
}

// A form that can fail at two points: in InitComponent, before its handler is even set, or in
// OnCreate, after Created has become true. The flags are static because the form is built inside
// CreateForm, where a test has no object to set them on yet.
class TStartForm : public TForm {
public:
  using TForm::TForm;
  void InitComponent() override {
    if (FailRead) throw EInvalidOperation("bad description");
    SetOnCreate([this](TObject*) {
      Created = true;
      if (FailCreate) throw EInvalidOperation("create failed");
    });
  }
  static inline bool FailRead = false, FailCreate = false;
  bool Created = false;
};

TEST(ApplicationTest, CreateFormRunsAndClosesTheMainForm) {
  TApplication app;
  EXPECT_EQ(Application, &app);
  auto host = std::make_unique<TTestHost>();
  TTestHost* h = host.get();
  app.SetHost(std::move(host));
  TStartForm* main = nullptr;
  TStartForm* second = nullptr;
  app.CreateForm(main);
  app.CreateForm(second);
  EXPECT_TRUE(main->Created);
  EXPECT_EQ(app.GetMainForm(), main);
  EXPECT_TRUE(main->HandleAllocated());  // the main form's windows exist before Run
  EXPECT_FALSE(second->HandleAllocated());
  bool activeInLoop = false;
  // The host runs the script in place of a real event loop. Closing the main form from inside it
  // is what leaves the application terminated.
  h->Script = [&](TApplication& a) {
    activeInLoop = main->GetActive() && main->GetVisible();
    main->Engine().Close();
  };
  app.Run();
  EXPECT_EQ(h->Runs, 1);
  // Nothing here calls Show or Activate, so Run itself must have shown and activated the main form
  // before the loop.
  EXPECT_TRUE(activeInLoop);
  EXPECT_TRUE(app.Terminated());
}

TEST(ApplicationTest, FailedConstructionLeavesNoForm) {
  TApplication app;
  // Runs both forms of CreateForm against both points of failure. Exactly one flag is set at a
  // time, so each exception has a known source.
  for (bool returned : {false, true}) {
    for (bool read : {true, false}) {
      TStartForm::FailRead = read;
      TStartForm::FailCreate = !read;
      if (returned) {
        EXPECT_THROW(app.CreateForm<TStartForm>(), EInvalidOperation);
      } else {
        TStartForm* form = nullptr;
        EXPECT_THROW(app.CreateForm(form), EInvalidOperation);
        EXPECT_EQ(form, nullptr);
      }
      // The half-built form must be gone from the application's components and must not stay
      // behind as its main form.
      EXPECT_EQ(app.ComponentCount(), 0);
      EXPECT_EQ(app.GetMainForm(), nullptr);
    }
  }
  // The flags outlive this test, so they are cleared for other tests that create a TStartForm.
  TStartForm::FailRead = TStartForm::FailCreate = false;
}

// A form made with arguments of its own.
class TTitledForm : public TForm {
public:
  // CreateForm supplies the owner itself and passes its own arguments on after it.
  TTitledForm(TComponent* AOwner, std::string Title, int Width) : TForm(AOwner) {
    SetCaption(Title);
    SetClientWidth(Width);
  }
};

TEST(ApplicationTest, CreateFormPassesItsArgumentsAndReturnsTheForm) {
  TApplication app;
  app.SetHost(std::make_unique<TTestHost>());
  TTitledForm& first = app.CreateForm<TTitledForm>("Steps", 300);
  TForm& second = app.CreateForm<TForm>();
  EXPECT_EQ(first.GetCaption(), "Steps");
  EXPECT_EQ(first.GetClientWidth(), 300);
  EXPECT_EQ(first.GetOwner(), &app);
  EXPECT_EQ(app.GetMainForm(), &first);
  EXPECT_TRUE(first.HandleAllocated());
  EXPECT_FALSE(second.HandleAllocated());
}

TEST(ApplicationTest, CreateInAParentIsOwnedByItsForm) {
  TApplication app;
  TForm& form = app.CreateForm<TForm>();
  auto& outer = Create<TCustomPanel>(form);
  auto& inner = Create<TCustomPanel>(outer);
  // The inner panel is owned by the form at the top of its parent chain, not by the panel it sits
  // in.
  for (TControl* c : std::initializer_list<TControl*>{&outer, &inner}) EXPECT_EQ(c->GetOwner(), &form);
  EXPECT_EQ(outer.GetParent(), &form);
  EXPECT_EQ(inner.GetParent(), &outer);
  // On no form, the parent owns it and frees it.
  auto& loose = *TComponent::Create<TCustomPanel>(&form);
  auto& child = Create<TCustomPanel>(loose);
  EXPECT_EQ(child.GetOwner(), &loose);
  EXPECT_EQ(child.GetParent(), &loose);
  // Freeing the loose panel takes its child along. The two components left are outer and inner,
  // both owned by the form.
  TComponent::Free(&loose);
  EXPECT_EQ(form.ComponentCount(), 2);
}

TEST(ApplicationTest, AHandlerTakesTheControlsOwnType) {
  TApplication app;
  TForm& form = app.CreateForm<TForm>();
  auto& panel = Create<TCustomPanel>(form);
  // The handler names the panel's own type, so the event has to convert its sender before the
  // call; that conversion is checked at run time.
  panel.SetOnClick([](TCustomPanel& p) { p.SetCaption("clicked"); });
  panel.GetOnClick()(&panel);
  EXPECT_EQ(panel.GetCaption(), "clicked");
  // Bound to another control's event, the handler refuses a sender it does not take.
  form.SetOnClick(panel.GetOnClick());
  EXPECT_THROW(form.GetOnClick()(&form), EInvalidCast);
}

TEST(ApplicationTest, TheFirstApplicationIsTheGlobalOne) {
  {
    TApplication first;
    TApplication second;
    // A second application does not take over the global pointer. On leaving the block, second is
    // destroyed before first, and the pointer ends up null.
    EXPECT_EQ(Application, &first);
  }
  EXPECT_EQ(Application, nullptr);
}

TEST_F(FormTest, ChildrenAreControlsThenParentlessComponents) {
  auto* panel = Add<TCustomPanel>(Form, "Panel", Bounds(0, 0, 10, 10));
  auto* bar = TComponent::Create<TPlainBar>(Form);
  auto* inner = Add<TCustomPanel>(panel, "Inner", Bounds(0, 0, 5, 5));
  auto* loose = TComponent::Create<TCustomPanel>(Form);  // a control without a parent is not written
  auto* first = TComponent::Create<TCustomPanel>(Form);
  first->SetParent(Form);
  // The bar was created before the last panel but comes after it, as parented controls are listed
  // first. The loose panel is left out although the form owns it.
  EXPECT_EQ(Form->GetChildren(Form), (std::vector<TComponent*>{panel, first, bar}));
  EXPECT_EQ(panel->GetChildren(Form), (std::vector<TComponent*>{inner}));
  EXPECT_TRUE(Form->GetChildren(panel).empty());
  (void)loose;
}

TEST_F(FormTest, PublishedProperties) {
  std::vector<std::string> names;
  for (const TPropInfo* p : TForm::StaticClassInfo().Properties()) names.push_back(p->Name);
  // The vectors are compared element by element, so this fixes the order of the properties as well
  // as their names.
  EXPECT_EQ(names, (std::vector<std::string>{"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Caption",
                                             "Color", "Constraints", "Font", "Menu", "OldCreateOrder",
                                             "PixelsPerInch", "TextHeight", "OnActivate", "OnCreate",
                                             "OnDeactivate", "OnClose"}));
  EXPECT_EQ(FindClass("TForm"), &TForm::StaticClassInfo());
  // Forms always write their colour and font.
  const TPropInfo* font = TForm::StaticClassInfo().FindProperty("Font");
  EXPECT_TRUE(font->IsStored(*Form));
  EXPECT_FALSE(TForm::StaticClassInfo().FindProperty("Color")->Default.has_value());
  // Panels publish ParentColor with their own default.
  const TPropInfo* parentColor = TCustomPanel::StaticClassInfo().FindAvailable("ParentColor");
  // The same property has a different default in the base class, so the lookup must find the
  // panel's entry before the inherited one.
  EXPECT_EQ(parentColor->Default, TValue::Ident("False"));
  EXPECT_EQ(TControl::StaticClassInfo().FindAvailable("ParentColor")->Default, TValue::Ident("True"));
  // Created through its class info, a form is owned like any component.
  TComponent* made = TForm::StaticClassInfo().Create(App.get());
  EXPECT_EQ(made->GetOwner(), App.get());
}

}  // namespace
