#pragma once

class TObject;
class TPersistent;
class TComponent;
class TClassInfo;
struct TPropInfo;
struct TValue;
struct TMessage;
