/*
 * Names the windowing types so that headers can use pointers and references to them without
 * including each other.
 */
#pragma once

namespace sc {

class TInputTarget;
class TWindowTarget;
class TFormTarget;
class TFormEngine;
class TFormWindow;
class TMenuBar;
struct TWindow;

}  // namespace sc
