// 影灯: opens the window and runs the splash, which loads the assets and hands over to the game's root.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/App.h"
#include "platform/Asset.h"
#include "platform/Loader.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "shell/logic/StartupLoadList.h"

int main(int argc, char** argv) {
  AppConfig config;
  config.arguments.assign(argv + 1, argv + argc);
  App app;
  std::string error;
  if (!app.open(config, error)) {
    std::fprintf(stderr, "影灯：%s\n", error.c_str());
    return 1;
  }
  // The main scene is built into the program; the splash instantiates it by its path like any other asset.
  auto scene = std::make_shared<Asset>();
  scene->kind = AssetKind::scene;
  scene->scene = [&app] { return std::make_unique<Main>(app); };
  app.loader().add_builtin(std::string(StartupLoadList::MAIN_SCENE), scene);
  return app.run(std::make_unique<Startup>(app, StartupLoadList::sheet_keys()));
}
