#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"

namespace engine {

// How the rasterizer draws a material. Opaque surfaces write depth and opaque colour; transparent ones
// blend over what is behind them (source alpha) after every opaque surface, without writing depth.
enum class RenderMode { Opaque, Transparent };
// Unlit shows texture x colour as it is; Lit darkens faces that turn away from the camera, so a
// snapshot of a single-coloured part still shows its shape.
enum class Shading { Unlit, Lit };
enum class CullMode { Back, Off };

// Named colours and textures, as shaders see them. "_Color" and "_MainTex" are the colour and texture
// the rasterizer draws with, and "_Skin" a texture it lays over the main one by the skin's own alpha
// (a transparent skin leaves the look as it is); other names are kept for the game and tools.
class Material {
  public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kSkin = "_Skin";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }
    // An absent colour reads white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    bool HasColor(std::string_view property) const;

    TexturePtr mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(TexturePtr texture) { SetTexture(kMainTex, std::move(texture)); }
    // An absent slot reads as no texture. Setting no texture keeps the slot, empty.
    TexturePtr GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr texture);
    bool HasTexture(std::string_view property) const;
    std::vector<std::string> TexturePropertyNames() const;

    // Integer properties, such as the stencil settings of UI shaders; an absent one reads 0.
    int GetInt(std::string_view property) const {
        const auto it = ints_.find(property);
        return it == ints_.end() ? 0 : it->second;
    }
    void SetInt(std::string_view property, int value) {
        if (const auto it = ints_.find(property); it != ints_.end())
            it->second = value;
        else
            ints_.emplace(std::string(property), value);
    }
    bool HasInt(std::string_view property) const { return ints_.find(property) != ints_.end(); }

    RenderMode renderMode = RenderMode::Opaque;
    Shading shading = Shading::Unlit;
    CullMode cull = CullMode::Back;
    FilterMode filter = FilterMode::Bilinear;

  private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, int, std::less<>> ints_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
