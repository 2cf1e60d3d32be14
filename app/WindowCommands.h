#pragma once
// Script commands of the window: `screenshot FILE`, `window.size WxH`.
namespace app {
void RegisterWindowCommands();
}
