#pragma once
// The scenario runner's view of the outside services: the snapshot sections
// "analytics" (what each analytics service accepted in this run) and
// "platform.toasts" (the Android toasts shown, in order).
namespace content {

void RegisterAnalyticsSnapshot();

}  // namespace content
