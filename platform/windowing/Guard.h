#pragma once
#include <exception>
#include <functional>

namespace sc {

// Runs f; an exception of any kind goes to Show and is swallowed, so that
// one failing handler never ends the message loop. EOutOfMemory passes on:
// after it nothing can be trusted to go on.
void RunGuarded(const std::function<void()>& f, const std::function<void(const std::exception&)>& Show);

}  // namespace sc
