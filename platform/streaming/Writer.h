#pragma once
#include <string>

namespace sc {

class TComponent;

// The description of `root` and the children it writes, in the syntax the
// reader reads: what is read back writes the same text again.
std::string WriteComponent(TComponent& root);

// A string as a description spells it: 'it''s'#13#10'next'.
std::string QuoteString(const std::string& text);

}  // namespace sc
