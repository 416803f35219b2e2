// The text walk counts a caption as cut when a neighbour covers part of it or it runs past
// its frame's edge, not only when its own control is too small for it.
#include "tests/support/TextFit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cctype>
#include <functional>

namespace {

// One case of the parameterised test: a description that also becomes the test name, a builder
// that places child widgets in the given window, and whether cutTexts must report at least one cut
// caption.
struct Layout {
    const char *name;
    std::function<void(QWidget &)> build;
    bool cut;
};

// Geometry is in pixels relative to the parent, and most cases come as a cut layout next to a
// nearly identical clear one. In the first pair, the label spans y 26 to 46 and the line edit 8 to
// 36, so they overlap by 10 pixels; moving the label to y 40 leaves a 4-pixel gap.
const Layout layouts[] = {
    {"a caption whose top is under the box above it",
     [](QWidget &w) {
         (new QLabel(QStringLiteral("Pitch"), &w))->setGeometry(10, 26, 80, 20);
         (new QLineEdit(&w))->setGeometry(10, 8, 80, 28);
     },
     true},
    {"a caption clear of the box above it",
     [](QWidget &w) {
         (new QLabel(QStringLiteral("Pitch"), &w))->setGeometry(10, 40, 80, 20);
         (new QLineEdit(&w))->setGeometry(10, 8, 80, 28);
     },
     false},
    {"an option drawn over another control's caption",
     [](QWidget &w) {
         (new QCheckBox(QStringLiteral("Enable forced homing in advance"), &w))->setGeometry(10, 10, 280, 20);
         (new QRadioButton(QStringLiteral("CW"), &w))->setGeometry(90, 10, 50, 20);
     },
     true},
    {"two options beside a short caption's end",
     [](QWidget &w) {
         (new QCheckBox(QStringLiteral("Endless"), &w))->setGeometry(10, 10, 280, 20);
         (new QRadioButton(QStringLiteral("CW"), &w))->setGeometry(150, 10, 50, 20);
     },
     false},
    {"an option whose caption runs past its frame's side",
     [](QWidget &w) {
         // The radio button is the frame's child, and its rectangle from x 170 to 230 reaches 30
         // pixels past the frame's width of 200.
         auto *frame = new QGroupBox(&w);
         frame->setGeometry(0, 0, 200, 80);
         (new QRadioButton(QStringLiteral("CCW"), frame))->setGeometry(170, 30, 60, 20);
     },
     true},
    {"a check box on a frame's border line beside it",
     [](QWidget &w) {
         (new QGroupBox(QStringLiteral("Coordinate System"), &w))->setGeometry(0, 40, 280, 80);
         (new QCheckBox(QStringLiteral("Allow Clearing Alarm"), &w))->setGeometry(120, 36, 150, 18);
     },
     true},
    {"a frame title under a strip laid over it",
     [](QWidget &w) {
         (new QGroupBox(QStringLiteral("Upload/Download"), &w))->setGeometry(0, 20, 280, 80);
         // Made after the group box, the line edit is stacked above it as a later sibling, and its
         // 26-pixel height covers the title line at y 20.
         auto *strip = new QLineEdit(&w);
         strip->setGeometry(0, 0, 280, 26);
     },
     true},
    {"a value and its unit without a blank between them",
     [](QWidget &w) {
         // Right-aligned in a box ending at x 70, the value's last digit meets the unit label
         // starting at x 70. The next case starts the unit at x 73, leaving a gap.
         auto *value = new QLabel(QStringLiteral("200.000"), &w);
         value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         value->setGeometry(10, 10, 60, 18);
         (new QLabel(QStringLiteral("mm"), &w))->setGeometry(70, 10, 30, 18);
     },
     true},
    {"a value and its unit a blank apart",
     [](QWidget &w) {
         auto *value = new QLabel(QStringLiteral("200.000"), &w);
         value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         value->setGeometry(10, 10, 60, 18);
         (new QLabel(QStringLiteral("mm"), &w))->setGeometry(73, 10, 30, 18);
     },
     false},
    {"a unit continued by its \"/sec\"",
     [](QWidget &w) {
         // The "/sec" label starts exactly where "deg" ends, measured with the label's own font
         // metrics, so the two read as one word and must not count as cut.
         auto *unit = new QLabel(QStringLiteral("deg"), &w);
         unit->setGeometry(10, 10, 40, 18);
         (new QLabel(QStringLiteral("/sec"), &w))
             ->setGeometry(10 + unit->fontMetrics().horizontalAdvance(unit->text()), 10, 30, 18);
     },
     false},
    {"a check box in a frame title's place over the whole top border",
     [](QWidget &w) {
         auto *frame = new QGroupBox(QStringLiteral("Self control"), &w);
         frame->setGeometry(0, 0, 200, 80);
         auto *box = new QCheckBox(QStringLiteral("Progress Next"), frame);
         box->setAutoFillBackground(true);
         // The opaque background hides whatever lies beneath. At 190 pixels the box spreads past
         // its own caption over nearly all of the frame's 200-pixel top border, and the walk
         // counts that as a cut.
         box->setGeometry(0, 0, 190, 18);
     },
     true},
    {"a check box in a frame title's place as wide as its caption",
     [](QWidget &w) {
         auto *frame = new QGroupBox(QStringLiteral("Self control"), &w);
         frame->setGeometry(0, 0, 200, 80);
         auto *box = new QCheckBox(QStringLiteral("Progress Next"), frame);
         box->setAutoFillBackground(true);
         // The size hint makes the box just as wide as its caption, so it takes only the title's
         // place.
         box->setGeometry(0, 0, box->sizeHint().width(), 18);
     },
     false},
};

// gtest finds this overload by argument-dependent lookup in the same namespace, so failure
// messages name the layout by its description.
void PrintTo(const Layout &layout, std::ostream *os)
{
    *os << layout.name;
}

class TextWalk : public ::testing::TestWithParam<Layout> { };

TEST_P(TextWalk, CountsACaptionCutOnlyWhenSomethingHidesPartOfIt)
{
    // The window is never shown, and the builders place children by fixed geometry within its 300
    // by 140 pixels.
    QWidget window;
    window.resize(300, 140);
    GetParam().build(window);
    const std::vector<testsupport::CutText> cuts = testsupport::cutTexts(QStringLiteral("window"), &window);
    // Only whether any cut was found is compared, not how many or which ones; the streamed list
    // shows them when the check fails.
    EXPECT_EQ(!cuts.empty(), GetParam().cut) << ::testing::PrintToString(cuts);
}

// gtest names may hold only letters, digits and underscores, so each description is cut down to
// its alphanumeric characters. For example, "a value and its unit a blank apart" becomes
// "avalueanditsunitablankapart".
INSTANTIATE_TEST_SUITE_P(Layouts, TextWalk, ::testing::ValuesIn(layouts), [](const auto &info) {
    std::string name;
    for (const char *c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

}  // namespace
