#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

// A fresh folder, removed with its contents at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "paint-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A texture whose every pixel differs from its neighbours, so a flip or a shift shows.
inline engine::TexturePtr Pattern(int width, int height, std::uint8_t seed = 0) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel32(
                x, y,
                {static_cast<std::uint8_t>(x * 13 + seed), static_cast<std::uint8_t>(y * 29 + seed),
                 static_cast<std::uint8_t>((x ^ y) * 7), static_cast<std::uint8_t>(255 - x - y)});
    return texture;
}

// A part as a gun visual has it: a mesh, a renderer whose shared material carries the authored texture,
// and a paintable texture.
inline engine::PaintableTexture& MakePart(const std::string& name, engine::MaterialPtr shared,
                                          engine::MeshPtr mesh = engine::MeshPrimitives::Quad(1, 1)) {
    auto& object = engine::GameObject::Create(name);
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>(std::move(shared));
    return object.AddComponent<engine::PaintableTexture>();
}

inline engine::MaterialPtr SharedMaterial(engine::TexturePtr texture) {
    auto material = std::make_shared<engine::Material>("Part");
    material->SetMainTexture(std::move(texture));
    return material;
}
