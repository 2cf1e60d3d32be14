#pragma once
// Script commands of the window: `screenshot FILE`.
namespace app {
void RegisterWindowCommands();
}
