// The game in a web page. The page (web/mewstack-page.js) has mounted the persistent storage and
// restored it, and passes the data and configuration folders and the player's language on the command
// line. The game and its bridge to the page live on the heap for as long as the page: the browser's
// frames drive them (MainLoop), and main() never returns to tear them down.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/web/PageBridge.h"
#include "platform/storage/PreferenceStore.h"

#include <emscripten.h>

int main(int argc, char** argv) {
    // The browser's filesystem keeps files only once they are copied to IndexedDB: after every commit
    // (the page runs one copy at a time and queues the next). It has no shared memory for SQLite's
    // write-ahead log: a rollback journal instead.
    mew::PreferenceStoreEnvironment storage;
    storage.journalMode = "delete";
    storage.afterCommit = [] { EM_ASM({ Module.mewstackPersist(); }); };
    mew::PreferenceStore::SetEnvironment(storage);

    int exitCode = 0;
    auto options = AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    auto* app = new GameApp(std::move(*options));
    new PageBridge(*app);
    return app->Run();
}
