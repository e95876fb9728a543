#pragma once

#include <stdexcept>
#include <string>

namespace engine::android {

// A Java exception as the bridge hands it back, with the Java class that was thrown.
class JavaException : public std::runtime_error {
  public:
    JavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}
    const std::string& javaClass() const { return javaClass_; }

  private:
    std::string javaClass_;
};

// A Java object made through the bridge; the bridge counts the ones alive, so a caller that forgets to
// release one shows up.
class JavaObject {
  public:
    JavaObject();
    ~JavaObject();
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    // Java objects made and not yet released.
    static int Alive();
};

// "android.content.Intent" with an action.
class Intent : public JavaObject {
  public:
    explicit Intent(std::string action) : action_(std::move(action)) {}
    const std::string& action() const { return action_; }

  private:
    std::string action_;
};

// The app's current activity ("currentActivity" of the engine's player class).
class Activity : public JavaObject {
  public:
    // Hands the intent to the phone. Throws JavaException ("android.content.ActivityNotFoundException")
    // when nothing on the phone can open it. Recorded (trace "android" "start-activity", with the action
    // and whether it opened).
    void StartActivity(const Intent& intent) const;

    static Activity Current() { return {}; }
};

// What the phone can open, scripted by tests and the host: every action opens unless told otherwise.
class ActivityBridge {
  public:
    static void SetNothingOpens(const std::string& action, bool nothingOpens);
    // Every action opens again.
    static void Reset();
};

}  // namespace engine::android
