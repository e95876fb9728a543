#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/paint/PaintableTexture.h"

class GunSO;

// The root of a gun's visual. It binds the gun's paintable parts and loads, saves, deletes and clears
// skins on all of them at once. A skin's paint is stored per part in the preference store, under the
// part's object name followed by the skin name, as Base64 of a PNG; part names are unique per visual.
//
// In the painting scene it also loops the spray sound while a finger paints the gun with a colour.
class GunVisualController : public engine::Component {
  public:
    // Binds the visual to the gun: collects the parts, listens to their paint, activates them and,
    // when asked, loads the gun's current skin.
    void Initialize(std::shared_ptr<GunSO> gunSO, bool loadCurrentSkin);
    void LoadCurrentSkin(bool isLoad);
    // Parts with nothing (or something unreadable) stored for the skin keep their paint, except that a
    // skin the gun lists but whose texture of a part is missing shows that part unpainted (with a
    // warning naming the skin).
    void LoadSkin(const std::string& skinName);
    // True once every part is stored and committed.
    bool SaveSkin(const std::string& skinName);
    void DeleteSkin(const std::string& skinName);
    // Every part back to its authored texture and colour.
    void ClearAll();
    void CompleteSkin() { modified = false; }

    const std::shared_ptr<GunSO>& Source() const { return source; }
    const std::vector<engine::Handle<engine::PaintableTexture>>& PaintableTextures() const {
        return paintableTextures;
    }
    bool Modified() const { return modified; }
    bool StateModify() const { return stateModify; }

    // The storage key of one part's paint in one skin.
    static std::string PartKey(const engine::PaintableTexture& part, const std::string& skinName);

    // Starts the spray loop when a colour tool paints under a held finger on the gun; the loop stops by
    // itself once the finger leaves the gun or lifts. Paint changes call it while a painting manager is
    // live.
    void OnFingerDown();
    // Stops the spray loop at once, in the colour modes; for a release event of the scene to call.
    void OnFingerUp();
    // The pointer is over a paintable part.
    bool IsClickWeapon();

    bool playingSpraySound = false;
    engine::RoutineHandle playSpraySound_Co;

  protected:
    // The loop ends with its owner; the sound service outlives scenes, so the loop's sound is stopped
    // here rather than left playing.
    void OnDisable() override;

  private:
    // Loads skinName into every part, each replacing its paint; see LoadSkin for missing parts.
    void LoadIntoParts(const std::string& skinName);
    void OnPaintModified();
    engine::Routine PlaySpraySound_IE();
    void StopSpraySound();

    std::shared_ptr<GunSO> source;
    std::vector<engine::Handle<engine::PaintableTexture>> paintableTextures;
    std::vector<engine::Event<bool>::Subscription> paintSubscriptions;
    bool modified = false;
    bool stateModify = false;
};
