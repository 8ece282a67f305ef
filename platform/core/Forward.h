/*
 * Forward declarations let headers name these types without including their definitions.
 */
#pragma once

namespace sc {

class TObject;
class TPersistent;
class TComponent;
class TClassInfo;
struct TPropInfo;
struct TValue;
struct TMessage;

}  // namespace sc
