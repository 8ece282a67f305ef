/*
 * Declares the control types by name, so that headers can use pointers and references without
 * their full definitions.
 */
#pragma once

namespace sc {

class TApplication;
class TControl;
class TWinControl;
class TGraphicControl;
class TCustomControl;
class TCustomPanel;
class TCustomLabel;
class TCustomListBox;
class TCustomForm;
class TForm;
class TMenuBar;
class THost;
class TFormWindow;
class TStrings;
struct TWindow;

}  // namespace sc
