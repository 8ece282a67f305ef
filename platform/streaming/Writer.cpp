/*
 * Writes a root component and its children as description text. WriteObject recurses through the
 * children, and each object gives its header line, its properties, its child objects and `end`,
 * all appended to one string. Properties that are not stored or that equal their default are left
 * out. Members of nested objects become dotted names at the same indentation.
 */
#include "platform/streaming/Writer.h"

#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace sc {

// A control character cannot stand inside quotes, so it closes the open run and is written as a
// code: a, tab, b becomes 'a'#9'b'. Other bytes are copied as they are, with a quote doubled.
std::string QuoteString(const std::string& text) {
  std::string out;
  bool open = false;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 32) {
      if (open) out += '\'';
      open = false;
      out += '#' + std::to_string(c);
      continue;
    }
    if (!open) out += '\'';
    open = true;
    out += ch;
    if (ch == '\'') out += '\'';
  }
  if (open) out += '\'';
  // An empty string still needs a spelling, or nothing would follow the equals sign.
  return out.empty() ? "''" : out;
}

namespace {

class TFormWriter {
public:
  explicit TFormWriter(TComponent& root) : FRoot(root) {}

  std::string Write() {
    WriteObject(FRoot, 0);
    // The text is moved out, so a writer is good for one call.
    return std::move(FOut);
  }

private:
  void Indent(int level) { FOut.append(static_cast<std::size_t>(level) * 2, ' '); }

  void WriteObject(TComponent& component, int level) {
    Indent(level);
    FOut += "object ";
    if (!component.GetName().empty()) FOut += component.GetName() + ": ";
    FOut += component.ClassName() + "\n";
    WriteProperties(component, "", level + 1);
    for (TComponent* child : component.GetChildren(&FRoot)) WriteObject(*child, level + 1);
    Indent(level);
    FOut += "end\n";
  }

  void WriteProperties(TPersistent& object, const std::string& prefix, int level) {
    const TClassInfo* info = object.ClassInfo();
    if (!info) return;
    for (const TPropInfo* p : info->Properties()) {
      if (!p->IsStored(object)) continue;
      switch (p->Kind) {
        case TPropKind::Class:
          if (TPersistent* inner = p->Object ? p->Object(object) : nullptr)
            WriteProperties(*inner, prefix + p->Name + ".", level);
          break;
        case TPropKind::Component: {
          std::string name = ReferenceName(p->GetComponent ? p->GetComponent(object) : nullptr);
          if (!name.empty()) WriteLine(prefix + p->Name, TValue::Ident(name), level);
          break;
        }
        case TPropKind::Event: {
          if (!p->GetEvent) break;
          const TNotifyEvent& event = p->GetEvent(object);
          // A handler without a name cannot be spelled in a description, so it is skipped.
          if (event && !event.Name().empty()) WriteLine(prefix + p->Name, TValue::Ident(event.Name()), level);
          break;
        }
        default: {
          if (!p->Get) break;
          TValue value = p->Get(object);
          // A property with no default is written whatever its value.
          if (!p->Default || value != *p->Default) WriteLine(prefix + p->Name, value, level);
          break;
        }
      }
    }
  }

  // Components of another form are named through it (Form2.Menu1).
  std::string ReferenceName(TComponent* c) const {
    if (!c || c->GetName().empty()) return {};
    // The owner's name is added only when the component belongs to another owner that has a name;
    // otherwise the bare name has to do.
    if (c == &FRoot || c->GetOwner() == &FRoot || !c->GetOwner() || c->GetOwner()->GetName().empty())
      return c->GetName();
    return c->GetOwner()->GetName() + "." + c->GetName();
  }

  void WriteLine(const std::string& name, const TValue& value, int level) {
    Indent(level);
    FOut += name + " = ";
    WriteValue(value, level);
    FOut += '\n';
  }

  void WriteValue(const TValue& value, int level) {
    switch (value.Kind) {
      case TValue::TKind::Integer:
        FOut += std::to_string(value.Int);
        break;
      case TValue::TKind::String:
        FOut += QuoteString(value.Text);
        break;
      case TValue::TKind::Ident:
        FOut += value.Text;
        break;
      case TValue::TKind::Set:
        FOut += '[';
        for (std::size_t i = 0; i < value.Names.size(); ++i) FOut += (i ? ", " : "") + value.Names[i];
        FOut += ']';
        break;
      case TValue::TKind::List:
        FOut += '(';
        // Each item goes on its own line, one level deeper than the list that holds it, so nested
        // lists step inwards. The closing bracket follows the last item directly.
        for (const TValue& item : value.Items) {
          FOut += '\n';
          Indent(level + 1);
          WriteValue(item, level + 1);
        }
        FOut += ')';
        break;
    }
  }

  TComponent& FRoot;
  std::string FOut;
};

}  // namespace

std::string WriteComponent(TComponent& root) { return TFormWriter(root).Write(); }

}  // namespace sc
