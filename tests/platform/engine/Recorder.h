#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"

// A component that writes every lifecycle call it receives as "name.Call" into a shared journal, and
// runs an optional action inside Awake.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake;

  protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const char* call) { journal_.push_back(label_ + "." + call); }
    std::vector<std::string>& journal_;
    std::string label_;
};
