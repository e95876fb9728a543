#pragma once

#include "platform/engine/Application.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempFolder.h"

// A temporary folder that stands for the phone's private data folder while it lives; the shared
// stores opened in it are closed before it goes.
class DataFolder : public TempFolder {
  public:
    DataFolder() { engine::Application::SetPersistentDataPath(path()); }
    ~DataFolder() {
        engine::SaveStore::Shared().Close();
        engine::PreferenceStore::Shared().Close();
    }
    std::string PlayerFile() const { return File("player.vostrel"); }
};
