#pragma once
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Set.h"
#include "platform/core/Value.h"

namespace sc {

class TPersistent;
class TComponent;

enum class TPropKind { Integer, Boolean, Enum, Set, Ident, String, Strings, Component, Event, Class };

// One published property: how the reader sets it, how the writer reads it,
// and its stored default.
//
// Bad values, one rule per kind, for these tables and the setters behind them:
// - a value of the wrong kind, or a name its type lacks: EConvertError from
//   this table (the reader and the script player add the position); a number
//   outside Range is refused by the reader;
// - an index that names no item of a list: EListError via ListIndexError;
// - a position within content (a list's TopIndex, an edit's SelStart): clamped
//   into what exists;
// - a number the property has no meaning for (Step below 1, ArrowOffset
//   outside 1 to 29, ItemHeight below 1, Columns below 0): ignored, the old
//   value stays and nothing repaints;
// - no object where one is copied from (StepFont := nil): EConvertError.
struct TPropInfo {
  std::string Name;
  TPropKind Kind = TPropKind::Integer;
  const TEnumInfo* Enum = nullptr;    // Enum, Set
  const TIdentMap* Idents = nullptr;  // Ident: integers with names

  std::function<TValue(const TPersistent&)> Get;
  std::function<void(TPersistent&, const TValue&)> Set;
  std::function<TPersistent*(TPersistent&)> Object;                 // Class
  std::function<TComponent*(const TPersistent&)> GetComponent;      // Component
  std::function<bool(TPersistent&, TComponent*)> SetComponent;      // false: wrong class
  std::function<const TNotifyEvent&(const TPersistent&)> GetEvent;  // Event
  std::function<void(TPersistent&, TNotifyEvent)> SetEvent;

  std::optional<TValue> Default;                     // absent: always written
  std::function<bool(const TPersistent&)> Stored;    // absent: stored
  // Integer: the values readers accept; absent: any 32-bit value.
  std::optional<std::pair<std::int32_t, std::int32_t>> Range;

  TPropInfo&& StoredWhen(std::function<bool(const TPersistent&)> f) && { Stored = std::move(f); return std::move(*this); }
  bool IsStored(const TPersistent& o) const { return !Stored || Stored(o); }
  TPropInfo&& InRange(std::int32_t low, std::int32_t high) && { Range = {low, high}; return std::move(*this); }
};

namespace prop_detail {
template <class M> struct member_class;
template <class C, class R> struct member_class<R C::*> { using type = C; };
template <class M> using class_of = typename member_class<std::remove_cvref_t<M>>::type;

template <class C> const C& cast(const TPersistent& o) { return static_cast<const C&>(o); }
template <class C> C& cast(TPersistent& o) { return static_cast<C&>(o); }

[[noreturn]] void WrongKind(const char* expected);
std::int32_t ToInt32(const TValue& v);  // checks kind and range
bool ToBool(const TValue& v);
const std::string& ToString(const TValue& v);
int ToEnum(const TValue& v, const TEnumInfo& info);
std::uint32_t ToSetBits(const TValue& v, const TEnumInfo& info);
TValue FromSetBits(std::uint32_t bits, const TEnumInfo& info);
std::int32_t IdentToInt(const TValue& v, const TIdentMap& map);
TValue IntToIdent(std::int32_t value, const TIdentMap& map);
}  // namespace prop_detail

// Builders: getters and setters are member functions of the class that
// publishes the property (or of a base of it).
template <class G, class S>
TPropInfo IntegerProp(std::string name, G get, S set, std::optional<int> def = std::nullopt) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Integer;
  p.Get = [get](const TPersistent& o) { return TValue::Integer((prop_detail::cast<C>(o).*get)()); };
  p.Set = [set](TPersistent& o, const TValue& v) { (prop_detail::cast<SC>(o).*set)(prop_detail::ToInt32(v)); };
  if (def) p.Default = TValue::Integer(*def);
  return p;
}

template <class G, class S>
TPropInfo BooleanProp(std::string name, G get, S set, std::optional<bool> def = std::nullopt) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Boolean;
  p.Get = [get](const TPersistent& o) { return TValue::Ident((prop_detail::cast<C>(o).*get)() ? "True" : "False"); };
  p.Set = [set](TPersistent& o, const TValue& v) { (prop_detail::cast<SC>(o).*set)(prop_detail::ToBool(v)); };
  if (def) p.Default = TValue::Ident(*def ? "True" : "False");
  return p;
}

template <class E, class G, class S>
TPropInfo EnumProp(std::string name, const TEnumInfo& info, G get, S set, std::optional<E> def = std::nullopt) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Enum;
  p.Enum = &info;
  p.Get = [get, &info](const TPersistent& o) {
    return TValue::Ident(info.Names.at(static_cast<std::size_t>((prop_detail::cast<C>(o).*get)())));
  };
  p.Set = [set, &info](TPersistent& o, const TValue& v) {
    (prop_detail::cast<SC>(o).*set)(static_cast<E>(prop_detail::ToEnum(v, info)));
  };
  if (def) p.Default = TValue::Ident(info.Names.at(static_cast<std::size_t>(*def)));
  return p;
}

template <class E, class G, class S>
TPropInfo SetProp(std::string name, const TEnumInfo& info, G get, S set, std::optional<TSet<E>> def = std::nullopt) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Set;
  p.Enum = &info;
  p.Get = [get, &info](const TPersistent& o) {
    return prop_detail::FromSetBits((prop_detail::cast<C>(o).*get)().Bits(), info);
  };
  p.Set = [set, &info](TPersistent& o, const TValue& v) {
    (prop_detail::cast<SC>(o).*set)(TSet<E>::FromBits(prop_detail::ToSetBits(v, info)));
  };
  if (def) p.Default = prop_detail::FromSetBits(def->Bits(), info);
  return p;
}

// An integer that may be written as a name (colours, cursors).
template <class G, class S>
TPropInfo IdentProp(std::string name, const TIdentMap& map, G get, S set, std::optional<std::int32_t> def = std::nullopt) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Ident;
  p.Idents = &map;
  p.Get = [get, &map](const TPersistent& o) {
    return prop_detail::IntToIdent(static_cast<std::int32_t>((prop_detail::cast<C>(o).*get)()), map);
  };
  p.Set = [set, &map](TPersistent& o, const TValue& v) {
    (prop_detail::cast<SC>(o).*set)(prop_detail::IdentToInt(v, map));
  };
  if (def) p.Default = prop_detail::IntToIdent(*def, map);
  return p;
}

template <class G, class S>
TPropInfo StringProp(std::string name, G get, S set, std::optional<std::string> def = std::nullopt) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::String;
  p.Get = [get](const TPersistent& o) { return TValue::String(std::string((prop_detail::cast<C>(o).*get)())); };
  p.Set = [set](TPersistent& o, const TValue& v) { (prop_detail::cast<SC>(o).*set)(prop_detail::ToString(v)); };
  if (def) p.Default = TValue::String(*def);
  return p;
}

// A sub-object written as dotted names (Font.Color); its class lists its own properties.
template <class G>
TPropInfo ClassProp(std::string name, G get) {
  using C = prop_detail::class_of<G>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Class;
  p.Object = [get](TPersistent& o) -> TPersistent* { return (prop_detail::cast<C>(o).*get)(); };
  return p;
}

// A reference to another component of the same root, by name.
template <class T, class G, class S>
TPropInfo ComponentProp(std::string name, G get, S set) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Component;
  p.GetComponent = [get](const TPersistent& o) -> TComponent* { return (prop_detail::cast<C>(o).*get)(); };
  p.SetComponent = [set](TPersistent& o, TComponent* c) {
    T* typed = nullptr;
    if (c) {
      typed = dynamic_cast<T*>(c);
      if (!typed) return false;
    }
    (prop_detail::cast<SC>(o).*set)(typed);
    return true;
  };
  return p;
}

template <class G, class S>
TPropInfo EventProp(std::string name, G get, S set) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Event;
  p.GetEvent = [get](const TPersistent& o) -> const TNotifyEvent& { return (prop_detail::cast<C>(o).*get)(); };
  p.SetEvent = [set](TPersistent& o, TNotifyEvent e) { (prop_detail::cast<SC>(o).*set)(std::move(e)); };
  return p;
}

// A list of strings written as `Name = ('a' 'b')` (TStrings' Strings).
template <class G, class S>
TPropInfo StringsProp(std::string name, G get, S set) {
  using C = prop_detail::class_of<G>;
  using SC = prop_detail::class_of<S>;
  TPropInfo p;
  p.Name = std::move(name);
  p.Kind = TPropKind::Strings;
  p.Get = [get](const TPersistent& o) {
    std::vector<TValue> items;
    for (const auto& s : (prop_detail::cast<C>(o).*get)()) items.push_back(TValue::String(s));
    return TValue::List(std::move(items));
  };
  p.Set = [set](TPersistent& o, const TValue& v) {
    if (v.Kind != TValue::TKind::List) prop_detail::WrongKind("a list of strings");
    std::vector<std::string> lines;
    for (const auto& item : v.Items) lines.push_back(prop_detail::ToString(item));
    (prop_detail::cast<SC>(o).*set)(lines);
  };
  return p;
}

}  // namespace sc
