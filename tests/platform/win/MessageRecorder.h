/*
 * Gives tests a real window that logs the messages it gets, in two parallel lists, one of bare
 * message numbers and one with the wParam. A test acts on the window and then calls Take or
 * TakeSequence; either empties both lists, so the next call sees only what came in between.
 */
#pragma once

#include "MessageSequence.h"

#include "platform/win/Window.h"

#include <string>
#include <utility>
#include <vector>

// A window whose procedure records every message it receives, then does the default.
struct RecordedWindow {
    std::vector<win::UINT> messages;
    // The same messages with their wParam.
    std::vector<message_sequence::Recorded> sequence;
    win::HWND hwnd = 0;

    explicit RecordedWindow(win::DWORD style, win::RECT bounds = {100, 50, 500, 350},
                            win::HWND parent = 0) {
        win::CreateParams params;
        params.className = "Recorded";
        params.style = style;
        params.parent = parent;
        params.bounds = bounds;
        params.proc =
            win::MakeWindowProc([this](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
                messages.push_back(msg);
                sequence.push_back({msg, w});
                return win::DefWindowProc(h, msg, w, l);
            });
        hwnd = win::CreateWindowEx(params);
        // Creation messages are dropped, so a test starts with an empty record.
        messages.clear();
        sequence.clear();
    }
    // Messages sent during the destruction still find both lists alive, as members go only after
    // this body.
    ~RecordedWindow() { win::DestroyWindow(hwnd); }
    // The procedure holds the address of this object, so a copy would not be the one that records.
    RecordedWindow(const RecordedWindow&) = delete;
    RecordedWindow& operator=(const RecordedWindow&) = delete;

    std::vector<win::UINT> Take() {
        std::vector<win::UINT> taken;
        taken.swap(messages);
        sequence.clear();
        return taken;
    }
    std::vector<message_sequence::Recorded> TakeSequence() {
        messages.clear();
        return std::exchange(sequence, {});
    }
};
