#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

// The tagged logger: every line starts with TAG, and the whole logger can be switched off.
class LogUtils {
  public:
    static inline const std::string TAG = "Hextint: ";
    static inline bool isLogged = true;

    static void Log(std::string_view mess) { Write(mess); }
    static void Log(const char* mess) { Write(mess ? std::string_view(mess) : std::string_view()); }
    // An absent value writes the tag alone.
    static void Log(std::nullptr_t) { Write({}); }
    template <class T>
    static void Log(const std::optional<T>& mess) {
        if (mess)
            Log(*mess);
        else
            Write({});
    }
    template <class T>
    static void Log(const T& mess) {
        std::ostringstream text;
        text << mess;
        Write(text.str());
    }

  private:
    static void Write(std::string_view text) {
        if (!isLogged) return;
        engine::Log::Info(TAG + std::string(text));
    }
};
