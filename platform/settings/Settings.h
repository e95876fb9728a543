#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Configuration values the code must not carry: SDK keys, application and ad unit identifiers, service
// addresses. Read from the authored file (content/settings.json) and then from an optional file in the
// data folder whose values win key by key. Nested objects give dotted keys: {"attribution": {"dev_key":
// ...}} is "attribution.dev_key". Values may be texts, numbers, switches or lists of texts.
//
// A later file changes what an earlier one set only with a value of the same kind (a whole number may
// stand for a number): a value of another kind is refused with a warning naming the key, and the earlier
// value stays. Documents deeper or larger than JsonLimits are refused whole.
//
// Values are secrets as far as this class knows: nothing here logs or traces a value, and problems are
// reported by file, key and byte position only.
class Settings {
  public:
    using Value = std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>;

    Settings() = default;

    // Layers the JSON file over what is loaded so far. A missing file is not a problem when `optional`;
    // a file that cannot be read or parsed leaves every value as it was and adds a problem.
    bool LoadFile(const std::string& path, bool optional = false);
    // Layers a JSON document over what is loaded so far; `origin` names it in problems.
    bool LoadText(std::string_view json, std::string_view origin);

    // The authored file, then "settings.json" in the data folder (optional).
    static Settings LoadStandard(const std::string& contentDir, const std::string& dataDir);

    bool Has(std::string_view key) const;
    // Texts; a number or switch under the key is not a text and gives the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<std::string> FindString(std::string_view key) const;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback) const;
    // Whole numbers read as doubles too.
    double GetDouble(std::string_view key, double fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    // Numbers that must lie within [min, max]: a value outside is refused with a warning naming the key,
    // and the value an earlier file gave (or else the fallback) is used.
    std::int64_t GetLong(std::string_view key, std::int64_t fallback, std::int64_t min,
                         std::int64_t max) const;
    double GetDouble(std::string_view key, double fallback, double min, double max) const;
    std::vector<std::string> GetStringList(std::string_view key) const;

    void Set(std::string key, Value value);
    std::vector<std::string> Keys() const;
    // What went wrong while loading, without any value.
    const std::vector<std::string>& Problems() const { return problems_; }

    // The settings the running game reads: Settings::Current()->GetString(...).
    static std::shared_ptr<const Settings> Current();
    static void SetCurrent(Settings settings);

  private:
    const Value* Find(std::string_view key) const;

    template <typename T>
    T GetInRange(std::string_view key, T fallback, T min, T max) const;

    std::map<std::string, Value, std::less<>> values_;
    // What later files replaced, earliest first: the values a refused one falls back to.
    std::map<std::string, std::vector<Value>, std::less<>> replaced_;
    std::vector<std::string> problems_;
};

}  // namespace engine
