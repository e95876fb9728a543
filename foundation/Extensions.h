#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/DeviceRandom.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Ozmira {

// Small class-wide operations on the scene tree, vectors, arrays, enumerations, random picks and
// particles.
class Extensions {
  public:
    struct Vector3Int {
        std::int32_t x = 0, y = 0, z = 0;
        bool operator==(const Vector3Int&) const = default;
    };

    // Destroys the object of every current child.
    static void DeleteChildren(engine::Transform& t);
    static void SetLayersRecursively(engine::GameObject& target, int layer, bool isSetChild);
    static engine::Vec2 ToV2(engine::Vec3 input) { return {input.x, input.y}; }
    static engine::Vec3 ToFlat(engine::Vec3 input) { return {input.x, 0, input.z}; }
    // Each component truncated toward zero.
    static Vector3Int ToVector3Int(engine::Vec3 input) {
        return {static_cast<std::int32_t>(input.x), static_cast<std::int32_t>(input.y),
                static_cast<std::int32_t>(input.z)};
    }

    template <class T>
    static std::vector<T> AddItemToArray(std::span<const T> array, T itemToAdd) {
        std::vector<T> out(array.begin(), array.end());
        out.push_back(std::move(itemToAdd));
        return out;
    }
    // The array must not be empty.
    template <class T>
    static std::vector<T> SubtractFirstItemToArray(std::span<const T> array) {
        return std::vector<T>(array.begin() + 1, array.end());
    }
    template <class T>
    static std::vector<T> Reverse(std::span<const T> array) {
        return std::vector<T>(array.rbegin(), array.rend());
    }

    // The member whose name matches `value` ignoring case, from the enumeration's table of names.
    template <class E>
    static std::optional<E> ToEnum(std::string_view value,
                                   std::span<const std::pair<std::string_view, E>> names) {
        const auto same = [](std::string_view a, std::string_view b) {
            return std::ranges::equal(a, b, [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) ==
                       std::tolower(static_cast<unsigned char>(y));
            });
        };
        for (const auto& [name, member] : names)
            if (same(name, value)) return member;
        return std::nullopt;
    }

    // A uniform draw from [0, 1).
    static float RandomValue();
    // The array must not be empty.
    template <class T>
    static const T& GetRandomInArray(std::span<const T> arr) {
        std::uniform_int_distribution<std::size_t> index(0, arr.size() - 1);
        return arr[index(engine::DeviceRandom::Generator())];
    }
    template <class T>
    static const T& GetRandomInArrayImprove(std::span<const T> arr) {
        return arr[static_cast<std::size_t>(GetIndexOfArrayRandom(static_cast<int>(arr.size())))];
    }
    // An index skewed towards 0 by halving weights.
    static int GetIndexOfArrayRandom(int arrayLength);
    // The index for the draw `v`.
    static int IndexOfArrayForDraw(int arrayLength, float v);

    // Starts every active particle system on the object and its descendants.
    static void PlayAll(engine::ParticleSystem& parentPar);
};

}  // namespace Ozmira
