// The game in a browser page: its assets packed at fixed places of the page's file
// system, progress kept in the browser's storage, touches and frames from the page.

#include "backends/web/web_app.h"
#include "game/game_setup.h"
#include "game/render/render_setting.h"

int main() {
    web::WebOptions options;
    // Where the page's packed files are (src/backends/web/web_build.cmake packs them).
    options.assetRoots = {"/data/Resources", "/assets", "/generated"};
    web::WebHooks hooks;
    hooks.install = [] { qt::InstallGame({}); };
    hooks.started = [] { qt::ApplyRenderLevel(qt::RenderSetting::RenderLevel::High); };
    web::StartWeb(std::move(options), std::move(hooks));
    // The page's frames run the game from here on.
    return 0;
}
