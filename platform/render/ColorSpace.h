#pragma once

namespace engine {

// How a project's colours are stored and blended: gamma blends the stored bytes as they are; linear
// turns them into light first (sRGB), blends, and stores the result back as sRGB bytes.
enum class ColorSpace { Gamma, Linear };

// The project's colour space: the setting "project.color_space", "gamma" or "linear". Gamma when the
// setting is absent, and, with a warning naming the key, when it holds anything else.
ColorSpace ActiveColorSpace();

}  // namespace engine
