/*
 * Keeps a material's colours and textures by name; reading a missing name gives a default and does
 * not add it, while setting one replaces or inserts.
 */
#include "platform/render/Material.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, Color c) {
    // The maps compare with std::less<>, so a lookup needs no std::string; one is built only for a
    // new name.
    const auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(property), c);
}

bool Material::HasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

TexturePtr Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    const auto it = textures_.find(property);
    if (it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace(std::string(property), std::move(texture));
}

// True for a slot holding no texture too, which GetTexture alone cannot tell from an absent one.
bool Material::HasTexture(std::string_view property) const {
    return textures_.find(property) != textures_.end();
}

std::vector<std::string> Material::TexturePropertyNames() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    // Names come out sorted, as the map keeps them, with empty slots included.
    for (const auto& [name, texture] : textures_) names.push_back(name);
    return names;
}

}  // namespace engine
