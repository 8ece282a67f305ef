#pragma once
#include <cstdint>
#include <string>

namespace sc {

struct TMessage;
class TClassInfo;

// Root of the class tree. Messages sent with Perform reach Dispatch, which each
// class overrides with a switch over the numbers it handles; what no class
// handles ends in DefaultHandler.
class TObject {
public:
  virtual ~TObject() = default;
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // The published class description; nullptr for unpublished classes.
  virtual const TClassInfo* ClassInfo() const { return nullptr; }
  std::string ClassName() const;
};

}  // namespace sc
