#pragma once

// Whether the message loop is waiting for input or at work. The display host says when the
// loop blocks for native events and when it wakes; a watchdog tells a loop stuck at work from
// a quiet one by it. Waiting inside a modal dialog counts as waiting.
namespace win {

using LoopActivityHook = void (*)(bool waiting);

// Installs the hook (nullptr: none); returns the previous one.
LoopActivityHook SetLoopActivityHook(LoopActivityHook hook);
// Called by display hosts: the loop begins (true) or ends (false) waiting for events.
void LoopWaits(bool waiting);

} // namespace win
