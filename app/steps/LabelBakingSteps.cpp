// Scenario verbs of the label-baking prototype ("LabelBakingScene"), and pictures of a run:
//
//   baking status                  prints the placing mode, the chosen label and its scale, the main
//                                  skin and the offsets
//   baking keep                    keeps a copy of the working skin for the expectations below
//   baking expect-kept             the working skin is exactly the kept copy
//   baking expect-label NAME SIDE  the working skin differs from the kept copy only by the label NAME,
//                                  SIDE texels wide, centred on the texel under the finger's last place
//   baking expect-tab X            the tab stands still at the anchored x X (to within a pixel)
//   write-png skin|camera FILE     writes the prototype's working skin, or what the main camera sees (the
//                                  3D scene at the screen's size, without the UI), to a PNG file
//
// FILE must end in ".png"; a relative one is taken inside the data folder. It is written only as a new
// file or over a regular file.

#include "app/steps/LabelBakingSteps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/DataFolder.h"
#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/engine/Application.h"
#include "platform/engine/FindObjectOfType.h"
#include "platform/files/Files.h"
#include "platform/image/PngCodec.h"
#include "platform/image/RenderTexture.h"
#include "platform/input/InputFeed.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "workshop/CompileTexture.h"
#include "workshop/TabController.h"

namespace {

constexpr double kMaxSide = CompileTexture::kTargetSide;

// The copy `baking keep` took, and of which compositor: a later run's compositor never sees it.
struct Kept {
    int compositor = 0;
    engine::Texture2D skin;
};
std::optional<Kept>& KeptSkin() {
    static std::optional<Kept> kept;
    return kept;
}

std::string Number(double v) {
    return std::to_string(std::lround(v));
}

CompileTexture& Compositor(const ScenarioStep& s) {
    CompileTexture* compositor = engine::FindObjectOfType<CompileTexture>();
    if (!compositor || !compositor->newSkin)
        throw ExpectationFailed{s.Where() + ": the label-baking scene is not open"};
    return *compositor;
}

const engine::Texture2D& KeptOf(const ScenarioStep& s, const CompileTexture& compositor) {
    const auto& kept = KeptSkin();
    if (!kept || kept->compositor != compositor.GetInstanceID())
        throw ExpectationFailed{s.Where() + ": no working skin was kept (baking keep)"};
    return kept->skin;
}

std::string LabelName(const CompileTexture::Label* label) {
    return label && label->labelTexture ? label->labelTexture->name() : std::string("none");
}

void CheckBaking(Host&, const ScenarioStep& s) {
    const std::string& what = TextArg(s, 0);
    if (what == "status" || what == "keep" || what == "expect-kept") return;
    if (what == "expect-label") {
        TextArg(s, 1);
        NumberArg(s, 2, 0, kMaxSide);
        return;
    }
    if (what == "expect-tab") {
        NumberArg(s, 1, -1e4, 1e4);
        return;
    }
    throw ScenarioError{s.Where() +
                        ": baking status | keep | expect-kept | expect-label NAME SIDE | expect-tab X"};
}

void ExpectLabel(Host& h, const ScenarioStep& s, CompileTexture& compositor) {
    const engine::Texture2D& kept = KeptOf(s, compositor);
    const engine::Texture2D& now = *compositor.newSkin;
    const std::string& name = s.args[1];
    const double side = NumberArg(s, 2, 0, kMaxSide);
    const CompileTexture::Label* label = nullptr;
    for (const auto& candidate : compositor.labels)
        if (LabelName(&candidate) == name) label = &candidate;
    if (!label) throw ExpectationFailed{s.Where() + ": the prototype has no label " + Quoted(name)};

    // The texel under the finger's last place, where the bake belongs.
    const engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    const engine::Vec2 finger = engine::InputFeed::PointerPosition();
    if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay({finger.x, finger.y, 0}), hit))
        throw ExpectationFailed{s.Where() + ": the finger's last place (" + Number(finger.x) + ", " +
                                Number(finger.y) + ") is on no model"};
    const double cx = hit.textureCoord.x * now.Width(), cy = hit.textureCoord.y * now.Height();

    int left = now.Width(), right = -1, bottom = now.Height(), top = -1;
    for (int y = 0; y < now.Height(); ++y)
        for (int x = 0; x < now.Width(); ++x)
            if (now.GetPixel32(x, y) != kept.GetPixel32(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    const std::string where = "the texel under the finger is (" + Number(cx) + ", " + Number(cy) + ")";
    if (right < 0) throw ExpectationFailed{s.Where() + ": nothing was baked since the kept skin; " + where};
    const std::string changed = "texels " + std::to_string(left) + ".." + std::to_string(right) + " x " +
                                std::to_string(bottom) + ".." + std::to_string(top) + " changed";
    // Within the label's square around that texel, as far as the skin reaches (a texel of rounding
    // either way), and filling it.
    const double half = side / 2;
    const double x0 = std::max(0.0, cx - half), x1 = std::min<double>(now.Width(), cx + half);
    const double y0 = std::max(0.0, cy - half), y1 = std::min<double>(now.Height(), cy + half);
    const bool inside = left >= std::floor(x0) - 1 && right <= std::ceil(x1) &&
                        bottom >= std::floor(y0) - 1 && top <= std::ceil(y1);
    const bool filled = right - left + 1 >= x1 - x0 - 2 && top - bottom + 1 >= y1 - y0 - 2;
    if (!inside || !filled)
        throw ExpectationFailed{s.Where() + ": " + changed + ", not a label " + Number(side) +
                                " texels wide around it; " + where};
    std::set<std::uint32_t> colours;
    for (const engine::Color32 c : label->labelTexture->Pixels())
        colours.insert(std::bit_cast<std::uint32_t>(c));
    const engine::Color32 centre = now.GetPixel32(static_cast<int>(cx), static_cast<int>(cy));
    if (!colours.contains(std::bit_cast<std::uint32_t>(centre)))
        throw ExpectationFailed{s.Where() + ": " + changed +
                                " around the finger's texel, but not in the colours of " + name +
                                " (the label chosen is " + LabelName(compositor.CurrentLabel()) + ")"};
    h.Passed(name + " baked " + std::to_string(right - left + 1) + " x " + std::to_string(top - bottom + 1) +
             " texels around the finger's texel (" + Number(cx) + ", " + Number(cy) +
             "); nothing else changed");
}

void RunBaking(Host& h, const ScenarioStep& s) {
    CompileTexture& compositor = Compositor(s);
    const std::string& what = s.args[0];
    if (what == "status") {
        const CompileTexture::Label* label = compositor.CurrentLabel();
        const TabController* tab = compositor.tabController.get();
        h.Say(std::string("baking: placing ") + (compositor.labelSpawn ? "on" : "off") + ", label " +
              LabelName(label) + " at scale " + (label ? std::to_string(label->scale) : std::string("-")) +
              ", main skin " + std::to_string(tab ? tab->countChenge + 1 : 1) + " of " +
              std::to_string(compositor.mainSkins.size()) + ", offsets " +
              std::to_string(compositor.mainTexOffsetX) + " " + std::to_string(compositor.mainTexOffsetY));
    } else if (what == "keep") {
        KeptSkin() = Kept{compositor.GetInstanceID(), *compositor.newSkin};
        h.Say("working skin kept");
    } else if (what == "expect-kept") {
        const engine::Texture2D& kept = KeptOf(s, compositor);
        const engine::Texture2D& now = *compositor.newSkin;
        int differ = 0;
        for (int y = 0; y < now.Height(); ++y)
            for (int x = 0; x < now.Width(); ++x) differ += now.GetPixel32(x, y) != kept.GetPixel32(x, y);
        if (differ != 0 || now.Width() != kept.Width() || now.Height() != kept.Height())
            throw ExpectationFailed{s.Where() + ": the working skin differs from the kept one in " +
                                    std::to_string(differ) + " texels"};
        h.Passed("the working skin is the kept one");
    } else if (what == "expect-label") {
        ExpectLabel(h, s, compositor);
    } else {
        const double x = NumberArg(s, 1, -1e4, 1e4);
        const TabController* tab = engine::FindObjectOfType<TabController>();
        const engine::ui::RectTransform* rect = tab ? tab->tab.get() : nullptr;
        if (!rect) throw ExpectationFailed{s.Where() + ": the prototype's tab is not shown"};
        const float at = rect->anchoredPosition().x;
        if (tab->move || std::fabs(at - x) > 1)
            throw ExpectationFailed{s.Where() + ": the tab is at x " + std::to_string(at) +
                                    (tab->move ? ", still moving" : "")};
        h.Passed("the tab stands at x " + std::to_string(at));
    }
}

void CheckPicture(Host&, const ScenarioStep& s) {
    const std::string& what = TextArg(s, 0);
    if (what != "skin" && what != "camera") throw ScenarioError{s.Where() + ": write-png skin|camera FILE"};
    const std::string& file = TextArg(s, 1);
    if (std::filesystem::path(file).extension() != ".png")
        throw ScenarioError{s.Where() + ": " + Quoted(file) + " does not end in .png"};
}

// What the main camera sees, at the screen's size.
engine::Texture2D CameraPicture(const ScenarioStep& s) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw ExpectationFailed{s.Where() + ": the scene has no main camera"};
    const auto kept = camera->targetTexture();
    auto target = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height());
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(kept);
    return std::move(target->ColorBuffer());
}

void RunPicture(Host& h, const ScenarioStep& s) {
    const std::string& what = s.args[0];
    std::filesystem::path file = s.args[1];
    if (file.is_relative()) file = std::filesystem::path(engine::Application::PersistentDataPath()) / file;
    if (const std::string refused = RefusedOwnFile(file.string(), engine::Application::PersistentDataPath());
        !refused.empty())
        throw ScenarioError{s.Where() + ": " + refused};
    const engine::Texture2D picture = what == "skin" ? *Compositor(s).newSkin : CameraPicture(s);
    const auto png = engine::EncodePng(picture);
    if (!png)
        throw ExpectationFailed{s.Where() + ": the picture could not be encoded (" +
                                std::string(engine::ToString(png.error())) + ")"};
    if (const auto written = engine::WriteNamedFile(file.string(), *png); !written)
        throw ScenarioError{s.Where() + ": cannot write " + file.string() + ": " + written.message};
    h.Say("wrote " + what + " (" + std::to_string(picture.Width()) + " x " +
          std::to_string(picture.Height()) + ") to " + file.string());
}

}  // namespace

void AddLabelBakingSteps() {
    Host::AddStep("baking", CheckBaking, RunBaking);
    Host::AddStep("write-png", CheckPicture, RunPicture);
}
