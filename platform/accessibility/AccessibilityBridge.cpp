/*
 * Publishes the application's controls to assistive technology as a tree of D-Bus objects and
 * reports later changes as signals. Pump drives it: it takes a bus from the watcher once there is
 * one, registers the tree, lets sd-bus dispatch waiting calls to Answer, and then sends what the
 * observer callbacks have queued. Answer turns an object path into a TNode and hands the call to
 * the method for its interface, which reads arguments from the request and appends to the reply.
 * Handing out a path also snapshots the control in FSeen, and SendChanges compares against that
 * snapshot so that only differences are sent. The containers have no lock, so callbacks, answers
 * and Pump must share one thread.
 */
#include "platform/accessibility/AccessibilityBridge.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/accessibility/internal/AtspiCodes.h"
#include "platform/accessibility/internal/BusWatcher.h"
#include "platform/accessibility/internal/SdBus.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/CustomListBox.h"
#include "platform/controls/WinControl.h"
#include "platform/windowing/FormEngine.h"
#include "platform/windowing/FormWindow.h"

namespace sc {

namespace {

// The paths below all lie under this prefix, so the one fallback handler added in Register
// receives calls for the cache as well as for the accessible objects.
constexpr const char* Prefix = "/org/a11y/atspi";
constexpr const char* AccessiblePrefix = "/org/a11y/atspi/accessible/";
constexpr const char* RootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* NullPath = "/org/a11y/atspi/null";
constexpr const char* CachePath = "/org/a11y/atspi/cache";

// One accessible object: a control, one of its items, or the application.
struct TNode {
  TControl* Control = nullptr;  // nullptr: the application
  // Searches also return a null Control with Item -2 for "no such node". A null Control alone
  // means the application, so test Item before passing a result on: Path would turn the marker
  // into RootPath.
  int Item = -1;                // -1: the control itself
  bool operator==(const TNode&) const = default;
};

// What a client has been told, to send only what changed.
struct TSeen {
  std::uint32_t Id = 0;
  TAccessibleStates States;
  std::string Name;
  // States of the items by position, as last reported. Its size is the number of items clients
  // know of, which is how SendChanges notices added ones.
  std::vector<TAccessibleStates> Items;
  std::string ParentPath;
  int Index = 0;
};

}  // namespace

// Holds the connection and everything clients have been told. Its address is registered with
// sd-bus as callback data, so the object must stay in place until the bus is closed in the
// destructor.
class TAccessibilityBridge::TImpl {
public:
  // App is kept by reference and must outlive the bridge. When no sd-bus table is available no
  // watcher is made; Pump then returns at once, FBus stays null and the observer callbacks do
  // nothing.
  TImpl(TApplication& App, std::function<void()> Wake) : FApp(App), FSd(TSdBus::Get()) {
    if (FSd) FWatcher = std::make_unique<TBusWatcher>(*FSd, std::move(Wake));
  }
  // The watcher goes first, while the function table it was given is still in use here. The slot
  // is released before the bus it belongs to, and closing the bus ends the callbacks that carry
  // this object's address.
  ~TImpl() {
    FWatcher.reset();
    if (FSlot) FSd->sd_bus_slot_unref(FSlot);
    if (FBus) FSd->sd_bus_flush_close_unref(FBus);
  }

  void Pump();
  bool Registered() const { return FRegistered; }
  // Only queues; the comparison waits for Pump. A control missing from FSeen has never been
  // described to a client, so there is nothing to correct, and repeated reports before the next
  // Pump collapse into one set entry.
  void Changed(TControl& c) {
    if (FBus && FSeen.count(&c)) FDirty.insert(&c);
  }
  // Takes the parent, not the new child. Pump finds the new children itself by looking for
  // controls that are not yet in FSeen.
  void ChildrenChanged(TWinControl& p) {
    if (FBus && FSeen.count(&p)) FNewChildren.insert(&p);
  }
  void Destroyed(TControl& c);

private:
  void Register();
  // sd-bus wants a plain function, so the object travels as the user data given to
  // sd_bus_add_fallback.
  static int OnMessage(sd_bus_message* m, void* self, sd_bus_error*) {
    return static_cast<TImpl*>(self)->Answer(m);
  }
  static int OnEmbedded(sd_bus_message* m, void* self, sd_bus_error*);
  int Answer(sd_bus_message* m);
  // The Answer methods for an interface share a contract: read arguments from m, append the result
  // to r, and return false for an unknown member. On false the caller discards r and replies with
  // an error instead.
  bool AnswerAccessible(sd_bus_message* m, const TNode& n, const char* member, sd_bus_message* r);
  bool AnswerComponent(sd_bus_message* m, const TNode& n, const char* member, sd_bus_message* r);
  bool AnswerAction(sd_bus_message* m, const TNode& n, const char* member, sd_bus_message* r);
  bool AnswerSelection(sd_bus_message* m, const TNode& n, const char* member, sd_bus_message* r);
  bool AnswerProperty(sd_bus_message* r, const TNode& n, const std::string& iface, const std::string& name);
  void AnswerAll(sd_bus_message* r, const TNode& n, const std::string& iface);
  void AnswerItems(sd_bus_message* r);
  bool Find(const char* path, TNode& n);
  std::string Path(const TNode& n);
  void AppendRef(sd_bus_message* r, const TNode& n);
  void AppendNullRef(sd_bus_message* r);
  TNode Parent(const TNode& n);
  int ChildCount(const TNode& n);
  TNode Child(const TNode& n, int i);
  int IndexInParent(const TNode& n);
  TAccessibleRole Role(const TNode& n);
  std::string Name(const TNode& n);
  TAccessibleStates States(const TNode& n);
  TRect ClientBounds(const TNode& n);
  // Bounds on the form's surface (menu bar on top) in device pixels: what
  // the screen shows at any scale.
  TRect SurfaceBounds(const TNode& n);
  static TRect OnSurface(const TControl* Control, const TRect& ClientRect);
  TPoint Origin(const TNode& n, std::uint32_t Type);
  std::vector<const char*> Interfaces(const TNode& n);
  void AppendStates(sd_bus_message* r, const TNode& n);
  TSeen& See(TControl& c);
  void SendChanges(TControl& c);
  void Signal(const TNode& n, const char* iface, const char* member, const char* detail, int d1, int d2,
              char type, const void* value, const TNode* ref = nullptr);

  TApplication& FApp;
  // May be null. The other methods use it unchecked because they are reached only once FBus is
  // set, and that needs a watcher, which needs this table.
  const TSdBus* FSd;
  std::unique_ptr<TBusWatcher> FWatcher;
  sd_bus* FBus = nullptr;
  sd_bus_slot* FSlot = nullptr;
  // This connection's own bus name. It is half of each object reference sent, so Register fills it
  // before anything else goes out.
  std::string FUnique;
  std::string FDesktopName;
  // Together with FDesktopName the parent reported for the application. It holds the null path
  // until the Embed reply brings the real one.
  std::string FDesktopPath = NullPath;
  bool FRegistered = false;
  // Only ever counts up, so a path held for a destroyed control does not come to mean a newer one.
  std::uint32_t FNextId = 1;
  // FSeen and FById mirror each other: See adds to both and Destroyed removes from both. The keys
  // are raw, unowned pointers, so a control has to be reported as destroyed before its address can
  // be used again.
  std::unordered_map<TControl*, TSeen> FSeen;
  std::unordered_map<std::uint32_t, TControl*> FById;
  std::unordered_set<TControl*> FDirty;
  // As controls: one being destroyed is no longer a TWinControl to a cast.
  std::unordered_set<TControl*> FNewChildren;
};

// -- the tree ---------------------------------------------------------------

TSeen& TAccessibilityBridge::TImpl::See(TControl& c) {
  // Registers the control on first use and otherwise returns the stored snapshot untouched. The
  // returned reference survives later insertions, since an unordered_map does not move its
  // elements when it rehashes; only Destroyed ends it.
  auto [it, added] = FSeen.try_emplace(&c);
  TSeen& seen = it->second;
  if (added) {
    seen.Id = FNextId++;
    FById[seen.Id] = &c;
    // The baseline is what the control reads at this moment. A change made before the first call
    // is therefore part of the first description and is not sent as an event.
    seen.States = c.AccessibleStates();
    seen.Name = c.AccessibleName();
    for (int i = 0; i < c.AccessibleItemCount(); ++i) seen.Items.push_back(c.AccessibleItem(i).States);
  }
  return seen;
}

// Building a path has a side effect: See gives the control its id and starts tracking it. A
// control with id 5 becomes /org/a11y/atspi/accessible/5, and its third item
// /org/a11y/atspi/accessible/5/2.
std::string TAccessibilityBridge::TImpl::Path(const TNode& n) {
  if (!n.Control) return RootPath;
  std::string path = AccessiblePrefix + std::to_string(See(*n.Control).Id);
  if (n.Item >= 0) path += '/' + std::to_string(n.Item);
  return path;
}

// The reverse of Path, except that it never registers anything: an id that was not handed out is
// refused. n may already have been written when the result is false, so use it only on true.
bool TAccessibilityBridge::TImpl::Find(const char* path, TNode& n) {
  // Tested first because the root path also starts with AccessiblePrefix, and "root" would fail
  // the number parsing below.
  if (std::strcmp(path, RootPath) == 0) {
    n = {};
    return true;
  }
  const std::size_t length = std::strlen(AccessiblePrefix);
  if (std::strncmp(path, AccessiblePrefix, length) != 0) return false;
  char* end = nullptr;
  const unsigned long id = std::strtoul(path + length, &end, 10);
  auto it = FById.find(static_cast<std::uint32_t>(id));
  if (end == path + length || it == FById.end()) return false;
  n = {it->second, -1};
  if (*end == '/') {
    n.Item = static_cast<int>(std::strtol(end + 1, &end, 10));
    // Checked against the current count, because a client may still hold the path of a row that
    // has since gone.
    if (n.Item < 0 || n.Item >= n.Control->AccessibleItemCount()) return false;
  }
  // Rejects trailing text, so 5/2/x does not pass as item 2 of control 5.
  return *end == '\0';
}

TNode TAccessibilityBridge::TImpl::Parent(const TNode& n) {
  if (!n.Control) return {};
  if (n.Item >= 0) return {n.Control, -1};
  // A control without a parent, such as the main form, falls through to the application node.
  if (TWinControl* p = n.Control->GetParent()) return {p, -1};
  return {};
}

// The application has the main form as its only child, or none while there is no main form. A
// control's children are its child controls followed by its items, and Child and IndexInParent
// must keep to the same order.
int TAccessibilityBridge::TImpl::ChildCount(const TNode& n) {
  if (!n.Control) return FApp.GetMainForm() ? 1 : 0;
  if (n.Item >= 0) return 0;
  const auto* w = dynamic_cast<const TWinControl*>(n.Control);
  return (w ? w->ControlCount() : 0) + n.Control->AccessibleItemCount();
}

// With 2 child controls and 3 items, indexes 0 and 1 are the controls and index 3 is item 1. An
// index outside the range gives the -2 marker.
TNode TAccessibilityBridge::TImpl::Child(const TNode& n, int i) {
  if (i < 0 || i >= ChildCount(n)) return {nullptr, -2};
  if (!n.Control) return {FApp.GetMainForm(), -1};
  const auto* w = dynamic_cast<const TWinControl*>(n.Control);
  const int controls = w ? w->ControlCount() : 0;
  if (i < controls) return {w->Controls(i), -1};
  return {n.Control, i - controls};
}

// Inverts Child: item 1 behind 2 child controls reports 3. The application has no index and
// reports -1, as does a control its parent does not list; a control without a parent reports 0.
int TAccessibilityBridge::TImpl::IndexInParent(const TNode& n) {
  if (!n.Control) return -1;
  if (n.Item >= 0) {
    const auto* w = dynamic_cast<const TWinControl*>(n.Control);
    return (w ? w->ControlCount() : 0) + n.Item;
  }
  TWinControl* p = n.Control->GetParent();
  if (!p) return 0;
  for (int i = 0; i < p->ControlCount(); ++i)
    if (p->Controls(i) == n.Control) return i;
  return -1;
}

TAccessibleRole TAccessibilityBridge::TImpl::Role(const TNode& n) {
  if (!n.Control) return TAccessibleRole::Application;
  return n.Item >= 0 ? n.Control->AccessibleItem(n.Item).Role : n.Control->AccessibleRole();
}

std::string TAccessibilityBridge::TImpl::Name(const TNode& n) {
  if (!n.Control) return "stepdemo";
  return n.Item >= 0 ? n.Control->AccessibleItem(n.Item).Name : n.Control->AccessibleName();
}

TAccessibleStates TAccessibilityBridge::TImpl::States(const TNode& n) {
  if (!n.Control) return {};
  return n.Item >= 0 ? n.Control->AccessibleItem(n.Item).States : n.Control->AccessibleStates();
}

// Bounds in the form's client area.
TRect TAccessibilityBridge::TImpl::ClientBounds(const TNode& n) {
  if (!n.Control) return {};
  return n.Item >= 0 ? n.Control->AccessibleItem(n.Item).Bounds : n.Control->AccessibleBounds();
}

// Shifts the rectangle below the menu bar first and scales afterwards, since the menu height is
// added in unscaled units. With a menu height of 20 and a scale of 2, a top of 10 becomes 60.
// Without a form the rectangle comes back unchanged.
TRect TAccessibilityBridge::TImpl::OnSurface(const TControl* Control, const TRect& ClientRect) {
  const TCustomForm* form = Control ? Control->GetParentForm() : nullptr;
  if (!form) return ClientRect;
  // The lookup on a const control yields a const form, while Engine is not const; the cast only
  // serves to read the scale and the menu height.
  TFormEngine& engine = const_cast<TCustomForm*>(form)->Engine();
  return engine.Scale().ToDevice(Offset(ClientRect, 0, engine.MenuHeight()));
}

TRect TAccessibilityBridge::TImpl::SurfaceBounds(const TNode& n) { return OnSurface(n.Control, ClientBounds(n)); }

// Where the form's surface (0, 0) is in screen (0), window (1) or the
// parent's (2) coordinates.
TPoint TAccessibilityBridge::TImpl::Origin(const TNode& n, std::uint32_t Type) {
  if (!n.Control) return {0, 0};
  if (Type == 2) {
    const TRect parent = SurfaceBounds(Parent(n));
    return {-parent.Left, -parent.Top};
  }
  TCustomForm* form = n.Control->GetParentForm();
  if (Type == 0 && form)
    if (TFormWindow* window = form->Window()) return window->ScreenOrigin();
  return {0, 0};
}

// Has to agree with the dispatch in Answer: Selection is listed only for a control that has items,
// which is also the condition for answering it. An item always offers Action, because AnswerAction
// gives it a single click.
std::vector<const char*> TAccessibilityBridge::TImpl::Interfaces(const TNode& n) {
  if (!n.Control) return {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application"};
  std::vector<const char*> names{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
  if (n.Item >= 0 || n.Control->AccessibleActionCount() > 0) names.push_back("org.a11y.atspi.Action");
  if (n.Item < 0 && n.Control->AccessibleItemCount() > 0) names.push_back("org.a11y.atspi.Selection");
  return names;
}

// -- replies ------------------------------------------------------------------

void TAccessibilityBridge::TImpl::AppendRef(sd_bus_message* r, const TNode& n) {
  const std::string path = Path(n);
  FSd->sd_bus_message_append(r, "(so)", FUnique.c_str(), path.c_str());
}

void TAccessibilityBridge::TImpl::AppendNullRef(sd_bus_message* r) {
  FSd->sd_bus_message_append(r, "(so)", "", NullPath);
}

void TAccessibilityBridge::TImpl::AppendStates(sd_bus_message* r, const TNode& n) {
  const std::uint64_t bits = AtspiStates(States(n));
  // The 64 state bits travel as two 32-bit words, low half first; the 2 is the array length. State
  // bit 33 thus arrives as bit 1 of the second word.
  FSd->sd_bus_message_append(r, "au", 2, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32));
}

// Appends exactly one variant and returns true, or appends nothing and returns false. AnswerAll
// relies on that to know when a value is still owed.
bool TAccessibilityBridge::TImpl::AnswerProperty(sd_bus_message* r, const TNode& n, const std::string& iface,
                                                 const std::string& name) {
  auto str = [&](const std::string& s) { FSd->sd_bus_message_append(r, "v", "s", s.c_str()); };
  if (iface == "org.a11y.atspi.Accessible") {
    if (name == "Name") return str(Name(n)), true;
    if (name == "Description") return str(n.Control && n.Item < 0 ? n.Control->AccessibleDescription() : ""), true;
    if (name == "Locale") return str("C"), true;
    if (name == "AccessibleId" || name == "HelpText") return str(""), true;
    if (name == "ChildCount") return FSd->sd_bus_message_append(r, "v", "i", ChildCount(n)), true;
    if (name == "Parent") {
      FSd->sd_bus_message_open_container(r, 'v', "(so)");
      if (n.Control)
        AppendRef(r, Parent(n));
      else
        FSd->sd_bus_message_append(r, "(so)", FDesktopName.c_str(), FDesktopPath.c_str());
      FSd->sd_bus_message_close_container(r);
      return true;
    }
  } else if (iface == "org.a11y.atspi.Application" && !n.Control) {
    if (name == "ToolkitName") return str("stepcontrols"), true;
    if (name == "Version") return str("0.1"), true;
    if (name == "AtspiVersion") return str("2.1"), true;
    if (name == "Id") return FSd->sd_bus_message_append(r, "v", "i", 0), true;
  } else if (iface == "org.a11y.atspi.Action" && n.Control) {
    if (name == "NActions") return FSd->sd_bus_message_append(r, "v", "i", n.Item >= 0 ? 1 : n.Control->AccessibleActionCount()), true;
  } else if (iface == "org.a11y.atspi.Selection" && n.Control && n.Item < 0) {
    if (name == "NSelectedChildren") {
      int count = 0;
      for (int i = 0; i < n.Control->AccessibleItemCount(); ++i)
        count += n.Control->AccessibleItem(i).States.Contains(TAccessibleState::Selected);
      return FSd->sd_bus_message_append(r, "v", "i", count), true;
    }
  }
  return false;
}

void TAccessibilityBridge::TImpl::AnswerAll(sd_bus_message* r, const TNode& n, const std::string& iface) {
  // Lists what GetAll returns for an interface. One that is absent, such as Component, yields an
  // empty dictionary and not an error.
  static const std::unordered_map<std::string, std::vector<const char*>> properties{
      {"org.a11y.atspi.Accessible", {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"}},
      {"org.a11y.atspi.Application", {"ToolkitName", "Version", "AtspiVersion", "Id"}},
      {"org.a11y.atspi.Action", {"NActions"}},
      {"org.a11y.atspi.Selection", {"NSelectedChildren"}}};
  FSd->sd_bus_message_open_container(r, 'a', "{sv}");
  if (auto it = properties.find(iface); it != properties.end())
    for (const char* name : it->second) {
      FSd->sd_bus_message_open_container(r, 'e', "sv");
      FSd->sd_bus_message_append(r, "s", name);
      // The key is already in the open entry, so some value must follow or the message would be
      // malformed. This happens when Action is asked of the application, for example.
      if (!AnswerProperty(r, n, iface, name)) FSd->sd_bus_message_append(r, "v", "s", "");
      FSd->sd_bus_message_close_container(r);
    }
  FSd->sd_bus_message_close_container(r);
}

bool TAccessibilityBridge::TImpl::AnswerAccessible(sd_bus_message* m, const TNode& n, const char* member,
                                                   sd_bus_message* r) {
  const std::string_view call = member;
  if (call == "GetChildAtIndex") {
    int i = 0;
    FSd->sd_bus_message_read(m, "i", &i);
    const TNode child = Child(n, i);
    if (child.Item == -2)
      AppendNullRef(r);
    else
      AppendRef(r, child);
  } else if (call == "GetChildren") {
    FSd->sd_bus_message_open_container(r, 'a', "(so)");
    for (int i = 0, count = ChildCount(n); i < count; ++i) AppendRef(r, Child(n, i));
    FSd->sd_bus_message_close_container(r);
  } else if (call == "GetIndexInParent") {
    FSd->sd_bus_message_append(r, "i", IndexInParent(n));
  } else if (call == "GetRelationSet") {
    // The 0 is an array length: an empty set of relations, still with its full type.
    FSd->sd_bus_message_append(r, "a(ua(so))", 0);
  } else if (call == "GetRole") {
    FSd->sd_bus_message_append(r, "u", AtspiRole(Role(n)));
  } else if (call == "GetRoleName" || call == "GetLocalizedRoleName") {
    FSd->sd_bus_message_append(r, "s", AtspiRoleName(Role(n)));
  } else if (call == "GetState") {
    AppendStates(r, n);
  } else if (call == "GetAttributes") {
    FSd->sd_bus_message_append(r, "a{ss}", 1, "toolkit", "stepcontrols");
  } else if (call == "GetApplication") {
    AppendRef(r, {});
  } else if (call == "GetInterfaces") {
    FSd->sd_bus_message_open_container(r, 'a', "s");
    for (const char* name : Interfaces(n)) FSd->sd_bus_message_append(r, "s", name);
    FSd->sd_bus_message_close_container(r);
  } else if (call == "GetLocale" && !n.Control) {
    FSd->sd_bus_message_append(r, "s", "C");
  } else {
    return false;
  }
  return true;
}

bool TAccessibilityBridge::TImpl::AnswerComponent(sd_bus_message* m, const TNode& n, const char* member,
                                                  sd_bus_message* r) {
  const std::string_view call = member;
  // Worked out once for the geometry calls below, in device pixels on the form's surface. Each
  // call then shifts it by the origin for the coordinate type the client names.
  const TRect b = SurfaceBounds(n);
  if (call == "GetExtents") {
    std::uint32_t type = 0;
    FSd->sd_bus_message_read(m, "u", &type);
    const TPoint o = Origin(n, type);
    FSd->sd_bus_message_append(r, "(iiii)", b.Left + o.x, b.Top + o.y, b.Width(), b.Height());
  } else if (call == "GetPosition") {
    std::uint32_t type = 0;
    FSd->sd_bus_message_read(m, "u", &type);
    const TPoint o = Origin(n, type);
    FSd->sd_bus_message_append(r, "ii", b.Left + o.x, b.Top + o.y);
  } else if (call == "GetSize") {
    FSd->sd_bus_message_append(r, "ii", b.Width(), b.Height());
  } else if (call == "Contains" || call == "GetAccessibleAtPoint") {
    int x = 0, y = 0;
    std::uint32_t type = 0;
    FSd->sd_bus_message_read(m, "iiu", &x, &y, &type);
    const TPoint o = Origin(n, type);
    // Back to surface coordinates, the inverse of what GetExtents adds, so one rectangle serves
    // both directions.
    const TPoint p{x - o.x, y - o.y};
    // The engine's hit test knows the window shapes: a point in a notch
    // belongs to the neighbour.
    TControl* hit = nullptr;
    if (n.Control)
      if (TFormEngine* engine = n.Control->Engine())
        hit = dynamic_cast<TControl*>(engine->ControlAtDevicePos({p.x, p.y - engine->DeviceMenuHeight()}, true));
    bool inside = false;
    // A point counts as inside a control when the hit landed on it or on one of its descendants,
    // hence the walk upwards.
    for (TControl* c = hit; c && !inside; c = c->GetParent()) inside = c == n.Control;
    // An item has no window shape of its own. Its rectangle must hold the point, and the hit must
    // be the owning control itself, so a child control lying over the row takes the point away
    // from it.
    if (n.Item >= 0) inside = b.Contains(p) && hit == n.Control;
    if (call == "Contains") {
      FSd->sd_bus_message_append(r, "b", inside);
    } else {
      TNode found{nullptr, -2};
      if (inside && n.Item < 0) {
        // The child of this node on the way down to the control hit.
        for (TControl* c = hit; c; c = c->GetParent())
          if (c->GetParent() == n.Control) found = {c, -1};
        // Items are considered only when the control itself was hit, not one of its child
        // controls. Should item rectangles overlap, the last one holding the point wins.
        if (found.Item == -2 && hit == n.Control)
          for (int i = 0; i < n.Control->AccessibleItemCount(); ++i)
            if (OnSurface(n.Control, n.Control->AccessibleItem(i).Bounds).Contains(p)) found = {n.Control, i};
      }
      if (found.Item == -2)
        AppendNullRef(r);
      else
        AppendRef(r, found);
    }
  } else if (call == "GetLayer") {
    FSd->sd_bus_message_append(r, "u", n.Control && !n.Control->GetParent() ? 7u : 3u);
  } else if (call == "GetMDIZOrder") {
    FSd->sd_bus_message_append(r, "n", static_cast<std::int16_t>(0));
  } else if (call == "GetAlpha") {
    FSd->sd_bus_message_append(r, "d", 1.0);
  } else if (call == "GrabFocus") {
    auto* w = dynamic_cast<TWinControl*>(n.Control);
    // An item cannot take the focus by itself, so the request is refused for it even when the
    // owning control could.
    const bool can = w && n.Item < 0 && w->CanFocus();
    if (can) w->SetFocus();
    FSd->sd_bus_message_append(r, "b", can);
  } else {
    return false;
  }
  return true;
}

bool TAccessibilityBridge::TImpl::AnswerAction(sd_bus_message* m, const TNode& n, const char* member,
                                               sd_bus_message* r) {
  const std::string_view call = member;
  const int count = n.Item >= 0 ? 1 : n.Control->AccessibleActionCount();
  // Returns a string by value. The c_str() calls below are valid because the temporary lives until
  // the end of the full expression holding the append call; do not store the pointer.
  auto name = [&](int i) { return n.Item >= 0 ? std::string("click") : n.Control->AccessibleActionName(i); };
  // Handled before the read below because it is the one call here that takes no index.
  if (call == "GetActions") {
    FSd->sd_bus_message_open_container(r, 'a', "(sss)");
    for (int i = 0; i < count; ++i) FSd->sd_bus_message_append(r, "(sss)", name(i).c_str(), name(i).c_str(), "");
    FSd->sd_bus_message_close_container(r);
    return true;
  }
  int i = 0;
  FSd->sd_bus_message_read(m, "i", &i);
  if (call == "DoAction") {
    bool done = false;
    // Runs the action right here, inside sd_bus_process. Changes it reports through the observer
    // are only queued, and go out later in the same Pump. An index out of range answers false and
    // not an error.
    if (i >= 0 && i < count) done = n.Item >= 0 ? n.Control->AccessibleItemAction(n.Item) : n.Control->AccessibleDoAction(i);
    FSd->sd_bus_message_append(r, "b", done);
  } else if (call == "GetName" || call == "GetLocalizedName" || call == "GetDescription") {
    FSd->sd_bus_message_append(r, "s", i >= 0 && i < count ? name(i).c_str() : "");
  } else if (call == "GetKeyBinding") {
    FSd->sd_bus_message_append(r, "s", "");
  } else {
    return false;
  }
  return true;
}

bool TAccessibilityBridge::TImpl::AnswerSelection(sd_bus_message* m, const TNode& n, const char* member,
                                                  sd_bus_message* r) {
  const std::string_view call = member;
  // What remains of the child count after the items is the number of child controls, which come
  // first in the child order.
  const int controls = ChildCount(n) - n.Control->AccessibleItemCount();
  auto selected = [&](int item) { return n.Control->AccessibleItem(item).States.Contains(TAccessibleState::Selected); };
  int i = 0;
  if (call != "SelectAll" && call != "ClearSelection") FSd->sd_bus_message_read(m, "i", &i);
  // Clients pass child indexes, not row numbers. With 2 child controls, child 4 is item 2, while
  // child 1 is a control and gives -1, which is not valid.
  const int item = i - controls;
  const bool valid = item >= 0 && item < n.Control->AccessibleItemCount();
  if (call == "GetSelectedChild") {
    TNode found{nullptr, -2};
    // Here i counts selected items only, so the offset above does not apply. With rows 1 and 4
    // selected, i = 1 finds row 4; a negative or too large i finds nothing and the null reference
    // is sent.
    for (int k = 0, seen = 0; k < n.Control->AccessibleItemCount() && found.Item == -2; ++k)
      if (selected(k) && seen++ == i) found = {n.Control, k};
    if (found.Item == -2)
      AppendNullRef(r);
    else
      AppendRef(r, found);
  } else if (call == "IsChildSelected") {
    FSd->sd_bus_message_append(r, "b", valid && selected(item));
  } else if (call == "SelectChild") {
    // Only list boxes can be selected from outside. Other controls with items answer false and
    // stay as they are.
    auto* list = dynamic_cast<TCustomListBox*>(n.Control);
    if (valid && list) list->SetItemIndex(item);
    const bool done = valid && list;
    FSd->sd_bus_message_append(r, "b", done);
  } else if (call == "SelectAll" || call == "ClearSelection" || call == "DeselectSelectedChild" ||
             call == "DeselectChild") {
    FSd->sd_bus_message_append(r, "b", false);  // single selection: a row stays selected
  } else {
    return false;
  }
  return true;
}

// The tree in one answer, for clients that cache it.
void TAccessibilityBridge::TImpl::AnswerItems(sd_bus_message* r) {
  FSd->sd_bus_message_open_container(r, 'a', "((so)(so)(so)iiassusau)");
  // An explicit stack replaces recursion, starting from the application node. Items have no
  // children, so the walk ends there. Entries come out depth first with later siblings ahead of
  // earlier ones; each carries its parent and index, so the order does not matter for rebuilding
  // the tree.
  std::vector<TNode> pending{{}};
  while (!pending.empty()) {
    const TNode n = pending.back();
    pending.pop_back();
    // The appends below must follow this signature field by field: own reference, application,
    // parent, index and child count, interfaces, name, role, description, states.
    FSd->sd_bus_message_open_container(r, 'r', "(so)(so)(so)iiassusau");
    AppendRef(r, n);
    AppendRef(r, {});
    if (n.Control)
      AppendRef(r, Parent(n));
    else
      FSd->sd_bus_message_append(r, "(so)", FDesktopName.c_str(), FDesktopPath.c_str());
    const int count = ChildCount(n);
    FSd->sd_bus_message_append(r, "ii", IndexInParent(n), count);
    FSd->sd_bus_message_open_container(r, 'a', "s");
    for (const char* name : Interfaces(n)) FSd->sd_bus_message_append(r, "s", name);
    FSd->sd_bus_message_close_container(r);
    const std::string name = Name(n);
    const std::string description = n.Control && n.Item < 0 ? n.Control->AccessibleDescription() : "";
    FSd->sd_bus_message_append(r, "su", name.c_str(), AtspiRole(Role(n)));
    FSd->sd_bus_message_append(r, "s", description.c_str());
    AppendStates(r, n);
    FSd->sd_bus_message_close_container(r);
    for (int i = 0; i < count; ++i) pending.push_back(Child(n, i));
  }
  FSd->sd_bus_message_close_container(r);
}

// Returning 0 tells sd-bus that the message was not handled here, and 1 that it was. The reply r
// is created before the object is looked up, so each way out after that has to release it exactly
// once.
int TAccessibilityBridge::TImpl::Answer(sd_bus_message* m) {
  const char* path = FSd->sd_bus_message_get_path(m);
  const char* iface = FSd->sd_bus_message_get_interface(m);
  const char* member = FSd->sd_bus_message_get_member(m);
  if (!path || !iface || !member) return 0;
  std::uint8_t type = 0;
  if (FSd->sd_bus_message_get_type(m, &type) < 0 || type != SD_BUS_MESSAGE_METHOD_CALL) return 0;
  sd_bus_message* r = nullptr;
  if (FSd->sd_bus_message_new_method_return(m, &r) < 0) return 0;
  bool answered = false;
  const std::string_view i = iface;
  TNode n;
  // The cache is not below the accessible prefix, so Find would refuse its path; it has to be
  // recognised before that.
  if (std::strcmp(path, CachePath) == 0) {
    if (i == "org.a11y.atspi.Cache" && std::strcmp(member, "GetItems") == 0) {
      AnswerItems(r);
      answered = true;
    }
  } else if (!Find(path, n)) {
    FSd->sd_bus_message_unref(r);
    return FSd->sd_bus_reply_method_errorf(m, "org.freedesktop.DBus.Error.UnknownObject", "No such object: %s", path);
  } else if (i == "org.freedesktop.DBus.Properties") {
    // These point into the message and stay valid as long as m does, so nothing needs freeing.
    const char* asked = nullptr;
    const char* name = nullptr;
    if (std::strcmp(member, "Get") == 0 && FSd->sd_bus_message_read(m, "ss", &asked, &name) >= 0)
      answered = AnswerProperty(r, n, asked, name);
    else if (std::strcmp(member, "GetAll") == 0 && FSd->sd_bus_message_read(m, "s", &asked) >= 0) {
      AnswerAll(r, n, asked);
      answered = true;
    }
  } else if (i == "org.a11y.atspi.Accessible" || (i == "org.a11y.atspi.Application" && !n.Control)) {
    answered = AnswerAccessible(m, n, member, r);
  } else if (i == "org.a11y.atspi.Component" && n.Control) {
    answered = AnswerComponent(m, n, member, r);
  } else if (i == "org.a11y.atspi.Action" && n.Control) {
    answered = AnswerAction(m, n, member, r);
  } else if (i == "org.a11y.atspi.Selection" && n.Control && n.Item < 0 && n.Control->AccessibleItemCount() > 0) {
    answered = AnswerSelection(m, n, member, r);
  }
  // Covers both an unknown member and an interface this node does not have. The partly built reply
  // is dropped and an error sent in its place, so the caller is not left waiting for a timeout.
  if (!answered) {
    FSd->sd_bus_message_unref(r);
    return FSd->sd_bus_reply_method_errorf(m, "org.freedesktop.DBus.Error.UnknownMethod", "%s.%s is not known here",
                                          iface, member);
  }
  FSd->sd_bus_send(FBus, r, nullptr);
  // Releases only the reference held here; sending has given the bus one of its own for as long as
  // the message is queued.
  FSd->sd_bus_message_unref(r);
  return 1;
}

// -- registration and events -------------------------------------------------

int TAccessibilityBridge::TImpl::OnEmbedded(sd_bus_message* m, void* self, sd_bus_error*) {
  auto& impl = *static_cast<TImpl*>(self);
  const char* name = nullptr;
  const char* path = nullptr;
  // On an error reply FRegistered stays false and the desktop reference keeps its null path, yet
  // calls from clients are still answered. The strings belong to the message, so they are copied
  // into members.
  if (!impl.FSd->sd_bus_message_is_method_error(m, nullptr) &&
      impl.FSd->sd_bus_message_read(m, "(so)", &name, &path) >= 0) {
    impl.FDesktopName = name;
    impl.FDesktopPath = path;
    impl.FRegistered = true;
  }
  return 1;
}

// Runs once, when Pump first gets a bus. The handler is installed and the tree recorded before
// Embed is called, so that a client arriving through the registry finds objects that answer.
void TAccessibilityBridge::TImpl::Register() {
  const char* unique = nullptr;
  FSd->sd_bus_get_unique_name(FBus, &unique);
  FUnique = unique ? unique : "";
  FSd->sd_bus_add_fallback(FBus, &FSlot, Prefix, &TImpl::OnMessage, this);
  // What a client is told first is what later changes are compared with.
  std::vector<TNode> pending{{FApp.GetMainForm(), -1}};
  // Testing Control ends the loop at once when there is no main form, because the stack then
  // starts with a null entry.
  while (!pending.empty() && pending.back().Control) {
    const TNode n = pending.back();
    pending.pop_back();
    See(*n.Control);
    if (auto* w = dynamic_cast<TWinControl*>(n.Control))
      for (int i = 0; i < w->ControlCount(); ++i) pending.push_back({w->Controls(i), -1});
  }
  // Asynchronous, so the UI thread does not wait for the registry; OnEmbedded runs from a later
  // sd_bus_process.
  FSd->sd_bus_call_method_async(FBus, nullptr, "org.a11y.atspi.Registry", RootPath, "org.a11y.atspi.Socket", "Embed",
                                &TImpl::OnEmbedded, this, "(so)", FUnique.c_str(), RootPath);
}

// Builds the event body: detail text, two numbers, one variant and an empty dictionary. With ref
// set the variant holds an object reference, and type and value are ignored. Otherwise type is a
// basic D-Bus type and value follows append_basic: the characters themselves for 's', a pointer to
// the number for 'i'.
void TAccessibilityBridge::TImpl::Signal(const TNode& n, const char* iface, const char* member, const char* detail,
                                         int d1, int d2, char type, const void* value, const TNode* ref) {
  sd_bus_message* s = nullptr;
  const std::string path = Path(n);
  // On failure the event is dropped; s was not created, so there is nothing to release.
  if (FSd->sd_bus_message_new_signal(FBus, &s, path.c_str(), iface, member) < 0) return;
  FSd->sd_bus_message_append(s, "sii", detail, d1, d2);
  if (ref) {
    FSd->sd_bus_message_open_container(s, 'v', "(so)");
    AppendRef(s, *ref);
    FSd->sd_bus_message_close_container(s);
  } else {
    const char sig[2] = {type, 0};
    FSd->sd_bus_message_open_container(s, 'v', sig);
    FSd->sd_bus_message_append_basic(s, type, value);
    FSd->sd_bus_message_close_container(s);
  }
  FSd->sd_bus_message_append(s, "a{sv}", 0);
  FSd->sd_bus_send(FBus, s, nullptr);
  FSd->sd_bus_message_unref(s);
}

// Compares what the control reads now with what clients were told.
void TAccessibilityBridge::TImpl::SendChanges(TControl& c) {
  TSeen& seen = See(c);
  constexpr const char* Object = "org.a11y.atspi.Event.Object";
  const std::int32_t zero = 0;
  // Sends one StateChanged for each state listed in StateEvents that differs, with 1 for gained
  // and 0 for lost. Focus has an extra event of its own, sent only when it is gained.
  auto diff = [&](const TNode& n, TAccessibleStates before, TAccessibleStates now) {
    for (const TStateEvent& e : StateEvents())
      if (before.Contains(e.State) != now.Contains(e.State))
        Signal(n, Object, "StateChanged", e.Name, now.Contains(e.State), 0, 'i', &zero);
    if (!before.Contains(TAccessibleState::Focused) && now.Contains(TAccessibleState::Focused))
      Signal(n, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, 'i', &zero);
  };
  const TAccessibleStates states = c.AccessibleStates();
  if (states != seen.States) {
    diff({&c, -1}, seen.States, states);
    // A form becoming active or inactive is also a window event. This reads the old states, so
    // seen.States may be overwritten only after it.
    if (c.AccessibleRole() == TAccessibleRole::Frame && states.Contains(TAccessibleState::Active) !=
                                                            seen.States.Contains(TAccessibleState::Active)) {
      const std::string name = c.AccessibleName();
      const char* text = name.c_str();
      Signal({&c, -1}, "org.a11y.atspi.Event.Window",
             states.Contains(TAccessibleState::Active) ? "Activate" : "Deactivate", "", 0, 0, 's', text);
    }
    seen.States = states;
  }
  if (std::string name = c.AccessibleName(); name != seen.Name) {
    // Points into the local name, so the signal has to go out before the string is moved into the
    // snapshot.
    const char* text = name.c_str();
    Signal({&c, -1}, Object, "PropertyChange", "accessible-name", 0, 0, 's', text);
    seen.Name = std::move(name);
  }
  const int items = c.AccessibleItemCount();
  // Items are compared by position, not identity. With 2 known items and 3 now, the first two are
  // checked for state changes and the third is announced as added. A row inserted in the middle
  // therefore shows up as state changes on the rows after it plus one addition at the end.
  for (int i = 0; i < items; ++i) {
    const TAccessibleStates now = c.AccessibleItem(i).States;
    if (i < static_cast<int>(seen.Items.size())) {
      if (now != seen.Items[static_cast<std::size_t>(i)]) diff({&c, i}, seen.Items[static_cast<std::size_t>(i)], now);
      seen.Items[static_cast<std::size_t>(i)] = now;
    } else {
      seen.Items.push_back(now);
      const TNode item{&c, i};
      Signal({&c, -1}, Object, "ChildrenChanged", "add", IndexInParent(item), 0, 0, nullptr, &item);
    }
  }
  while (static_cast<int>(seen.Items.size()) > items) {
    seen.Items.pop_back();
    Signal({&c, -1}, Object, "ChildrenChanged", "remove", IndexInParent({&c, -1}) + 1, 0, 'i', &zero);
  }
}

// Uses only the address of c, because the control may already be partly destroyed. The queues are
// cleared as well, or the next Pump would follow a dangling pointer.
void TAccessibilityBridge::TImpl::Destroyed(TControl& c) {
  FDirty.erase(&c);
  FNewChildren.erase(&c);
  auto it = FSeen.find(&c);
  if (it == FSeen.end()) return;
  // The id is needed to find the FById entry, so this has to come before the FSeen entry is
  // erased.
  FById.erase(it->second.Id);
  FSeen.erase(it);
}

void TAccessibilityBridge::TImpl::Pump() {
  if (!FWatcher) return;
  if (!FBus) {
    FBus = FWatcher->Take();
    if (!FBus) return;
    Register();
  }
  // Each call does one piece of work and returns a positive value if there may be more; zero or an
  // error ends the loop. With no time to wait given, it does not block.
  while (FSd->sd_bus_process(FBus, nullptr) > 0) {
  }
  // Sending the reference passes through Path and See, which puts the child into FSeen, so it is
  // announced once even if its parent is reported again. That also takes the child's baseline
  // before any of its changes are compared.
  for (TControl* c : FNewChildren)
    if (auto* p = dynamic_cast<TWinControl*>(c))
      for (int i = 0; i < p->ControlCount(); ++i)
        if (!FSeen.count(p->Controls(i))) {
          const TNode child{p->Controls(i), -1};
          Signal({p, -1}, "org.a11y.atspi.Event.Object", "ChildrenChanged", "add", i, 0, 0, nullptr, &child);
        }
  FNewChildren.clear();
  // Iterates over a moved copy: a change reported while sending goes into the emptied FDirty for
  // the next Pump and cannot disturb this loop. The explicit clear is needed because a moved-from
  // set has no guaranteed content.
  const std::unordered_set<TControl*> dirty = std::move(FDirty);
  FDirty.clear();
  for (TControl* c : dirty) SendChanges(*c);
  // Comes last, after the bus has been drained and the events handed over. The early returns above
  // skip it, since no bus was in use then.
  FWatcher->Processed();
}

// -- the public face -----------------------------------------------------------

TAccessibilityBridge::TAccessibilityBridge(TApplication& App, std::function<void()> Wake)
    : FImpl(std::make_unique<TImpl>(App, std::move(Wake))) {
  // From here on the controls' notifications reach this bridge. It comes after FImpl is built,
  // because the callbacks go straight through it.
  TAccessibleObserver::SetCurrent(this);
}

TAccessibilityBridge::~TAccessibilityBridge() {
  // Unhooks only if this bridge is still the current observer, so one installed later keeps its
  // place. FImpl is destroyed after this body, so no notification can reach it half torn down.
  if (TAccessibleObserver::Current() == this) TAccessibleObserver::SetCurrent(nullptr);
}

void TAccessibilityBridge::Pump() { FImpl->Pump(); }
bool TAccessibilityBridge::Registered() const { return FImpl->Registered(); }
void TAccessibilityBridge::AccessibleChanged(TControl& Control) { FImpl->Changed(Control); }
void TAccessibilityBridge::AccessibleChildrenChanged(TWinControl& Parent) { FImpl->ChildrenChanged(Parent); }
void TAccessibilityBridge::AccessibleDestroyed(TControl& Control) { FImpl->Destroyed(Control); }

}  // namespace sc
