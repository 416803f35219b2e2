#pragma once
// The state of the controls of a window kept apart from the window: a value box, a slider,
// a check box or option button, a list.
//
// A value box that shows a word. While the user has not edited it since code filled it, it
// keeps the exact value it was filled from, and that value is what it stands for: a save
// stores it rather than what its rounded text would read as.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace common {

struct ValueBox {
    QString text;
    std::optional<int32_t> word;
    bool shown = true;
    bool editable = true;
    void fill(const QString &t, int32_t w)
    {
        text = t;
        word = w;
    }
    // Text set by code that stands for no stored word (a preset, a clamped value).
    void show(const QString &t)
    {
        text = t;
        word.reset();
    }
    // The user's own text: the box stands for what it reads as from now on.
    void edit(const QString &t) { show(t); }
};

struct Slider {
    int16_t value = 0;
    int16_t min = 0;
    int16_t max = 32767;
    int16_t smallStep = 1;  // an arrow's step
    bool enabled = true;
};

// A check box or an option button.
struct Toggle {
    bool on = false;
    bool enabled = true;
    bool shown = true;
};

// A drop-down list: its entries and the selected one.
struct ListBox {
    QStringList items;
    int index = -1;  // -1: nothing selected
    bool shown = true;
    bool enabled = true;
    // Selects the entry; true when the selection changed (its handler then runs).
    bool choose(int entry)
    {
        if (index == entry)
            return false;
        index = entry;
        return true;
    }
};

}  // namespace common
