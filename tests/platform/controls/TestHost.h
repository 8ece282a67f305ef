#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Application.h"
#include "platform/controls/Host.h"

using namespace sc;

// A host without a display: it records what the application asks of it.
class TTestWindow : public TFormWindow {
public:
  void Present(const TSurface& Surface, const TRegion& Dirty) override { Presents.push_back(Dirty); }
  void SetCaption(const std::string& Value) override { Caption = Value; }
  void SetBounds(int Left, int Top, int OuterWidth, int OuterHeight) override {
    Bounds = ::Bounds(Left, Top, OuterWidth, OuterHeight);
  }
  void SetMinSize(int OuterWidth, int OuterHeight) override { MinSize = {OuterWidth, OuterHeight}; }

  std::vector<TRegion> Presents;
  std::string Caption;
  TRect Bounds;
  TPoint MinSize;
};

class TTestHost : public THost {
public:
  std::unique_ptr<TFormWindow> CreateFormWindow(TCustomForm& Form) override {
    auto window = std::make_unique<TTestWindow>();
    Windows.push_back(window.get());
    return window;
  }
  // Runs the scripted input, as a real loop would feed events.
  void Run(TApplication& App) override {
    ++Runs;
    if (Script) Script(App);
  }
  void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }

  std::vector<TTestWindow*> Windows;  // owned by their forms
  std::vector<std::string> Messages;
  std::function<void(TApplication&)> Script;
  int Runs = 0;
};
