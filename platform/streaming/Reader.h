#pragma once
#include <string_view>

#include "platform/streaming/SyntaxTree.h"

namespace sc {

class TComponent;

// Builds the components that `tree` describes into `root`, which owns them
// all. On any error every component this read created is freed again before
// the exception (EReadError for errors of the description) propagates.
void ReadComponent(const TObjectNode& tree, TComponent& root, std::string_view fileName = {});

// Parses `text` and reads it into `root`; errors name `fileName`.
void ReadForm(std::string_view text, std::string_view fileName, TComponent& root);

// Sets one property of `target` from a value written as a description
// writes it: component names resolve in `root` at once, handlers are
// root's methods. Error positions are within valueText.
void SetPropertyByText(TComponent& root, TComponent& target, std::string_view path, std::string_view valueText);

}  // namespace sc
