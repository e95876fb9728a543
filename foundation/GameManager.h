#pragma once

#include <optional>
#include <string>

#include "foundation/SceneSingleton.h"
#include "foundation/UserData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

// The one game-state object: it owns the player record (loaded when it wakes, written on every pause,
// resume and quit) and changes scenes behind the loading overlay, remembering the scene that was left.
// On its first frame it runs the start-up sequence into "SelectGunScene"; it also owns the banner
// rotation between the second network's collapsible banner and the mediated banner.
class GameManager : public engine::Component, public SceneSingleton<GameManager> {
  public:
    engine::Template tutorialUi;
    std::string lastScene;
    std::string lastSceneConfig;
    bool isLoadingScene = false;
    // The running banner rotation, or none.
    engine::RoutineHandle bannerRoutine;
    // The rotation's phase lengths in seconds, read at each start of the rotation.
    double collapCappingTime = 0;
    double collapLifeTime = 0;
    // Seconds the start-up sequence has waited for the ads, shared by its two waits.
    float waitForAdsCounter = 0;
    // The start-up sequence brings in the gun list on the first frame, unless the scene holding this
    // object brings it in by a flow of its own (the loading scene).
    bool runStartUpSequence = true;

    // Raised when the player record is ready.
    engine::Event<> OnPlayerDataLoaded;
    static inline engine::Event<double> OnPlayerGoldChange;
    static inline engine::Event<double> OnPlayerGemChange;

    // Changes to the named scene behind the overlay; ignored while a load runs.
    void LoadScene(const std::string& sceneName, const std::string& config);
    // Starts loading the scene with that build index, with no overlay and no bookkeeping.
    void LoadScene(int sceneId);

    ::UserData& UserData() { return *m_PlayerData; }
    void SetUserData(::UserData data) { m_PlayerData = std::move(data); }
    bool HasUserData() const { return m_PlayerData.has_value(); }
    bool IsPlayerDataLoaded() const { return m_IsDataLoaded; }
    void SetIsPlayerDataLoaded(bool loaded);
    // Starts loading the record, or, once it is loaded, raises OnPlayerDataLoaded at once.
    void LoadData();

    int GameId() const { return m_PlayerData ? m_PlayerData->gameIndex : 0; }
    void SetGameId(int id);
    int MaxLevel() const { return m_PlayerData ? m_PlayerData->maxLevel : 0; }
    // Stores the level only when it is above the stored one.
    void SetMaxLevel(int level);
    double PlayerGold() const { return m_PlayerData ? m_PlayerData->playerGold : 0; }
    void SetPlayerGold(double gold);
    double PlayerGem() const { return m_PlayerData ? m_PlayerData->playerGem : 0; }
    void SetPlayerGem(double gems);

    void SuccessTutorial();
    void TutorialHandle();

    // (Re)starts the banner rotation at its collapsible phase; one rotation runs at a time.
    void BeginShowBannerByQuivraScript();
    // Stops the rotation and hides both banners.
    void HideAllBanner();

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    engine::Routine Loading(std::string loadScene);
    engine::Routine LoadUserData();
    engine::Routine InitializeGame();
    engine::Routine ShowBanner_IE();
    void Save();

    std::optional<::UserData> m_PlayerData;
    bool m_IsDataLoaded = false;
};
