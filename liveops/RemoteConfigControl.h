#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "liveops/EnumRemoteVarible.h"
#include "liveops/RemoteVariableInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/remoteconfig/RemoteConfigService.h"

// The game's tuning values. Each variable's record holds its stored copy (or its authored default)
// from the moment this component wakes; once the analytics SDK is ready the defaults go to the
// remote-config client, one fetch runs, and after activation every fetched value is taken and stored.
// OnFetchDone follows every fetch, whatever its outcome.
class RemoteConfigControl : public engine::Component {
  public:
    static inline engine::Handle<RemoteConfigControl> Instance;
    static inline engine::Event<> OnFetchDone;

    // The authored records.
    std::shared_ptr<const RemoteVariableInfoSO> _remoteVariableInfoSO;
    // Bounds each answer of the client, in unscaled seconds: beyond the client's own time-out, so that
    // normally its failure comes first, and a lost answer still ends the fetch.
    float fetchTimeoutSeconds = 90;

    // The current value boxed by its record's kind; empty (with an error logged) for a variable that
    // has no record.
    RemoteValue GetValue(EnumRemoteVarible typeRemoteVarible) const;
    // The record of a variable, or nothing.
    const RemoteVariableInfo* Find(EnumRemoteVarible variable) const;

    // The OnInitDone handler: sets the client's defaults, then fetches.
    void Init();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Init_IE();
    engine::Routine Fetch_IE();
    engine::Routine FetchComplete_IE(std::optional<engine::FetchResult> task);
    void CopyFetchedValues(const engine::RemoteConfigService& client);
    std::string TimeText(engine::UtcTime time) const;

    std::map<std::string, RemoteVariableInfo, std::less<>> _remoteVariables;
    engine::Event<>::Subscription initDone_;
};
