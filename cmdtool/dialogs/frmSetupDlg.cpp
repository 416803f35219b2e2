#include "cmdtool/dialogs/frmSetupDlg.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/CommandWindowLink.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/dialogs/SetupSwitches.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Placement.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace cmdtool {

namespace {

using SetupSwitches::digit;
using SetupSwitches::kSection;
using SetupSwitches::numberedKey;
constexpr int kPointCount = 16;
constexpr int kHiddenButtonBox = 16;  // ChkMaskPt 16 + n: point button n

// The dialog's items of the point editor, in the order of ChkPoint 0..6.
const char *const kPointItemKeys[] = {"HPOSITION", "HINPOS", "HVELOCITY", "HACCEL", "HSTOPPER", "HGAIN", "DISTEACH"};
const char *const kMenuKeys[] = {"DISFILE", "DISSETUP"};

using platform::make;
using platform::placeTwips;

}  // namespace

platform::FormInstance<frmSetupDlg> &setupDialog()
{
    static platform::FormInstance<frmSetupDlg> instance;
    return instance;
}

void ShowPointButtonsFromFile()
{
    CommandWindowLink *window = loadedCommandWindow();
    if (!window)
        return;
    for (int n = 0; n < kPointCount; ++n)
        window->showPointButton(n, SetupSwitches::GetExePointEnable(int16_t(n)));
}

frmSetupDlg::frmSetupDlg(QWidget *parent)
    : platform::FormDialog(parent), FrmPoint(make<QGroupBox>(this, 120, 120, 6855, 4095)), ChkPoint {},
      FrmPtMask(make<QGroupBox>(FrmPoint, 120, 3000, 6615, 975)),
      FrmExecute(make<QGroupBox>(this, 120, 4320, 6855, 975)), ChkMaskPt {},
      FrmSync(make<QGroupBox>(this, 120, 5400, 6855, 975)), ChkSyncAx {},
      FrmMenu(make<QGroupBox>(this, 120, 6480, 6855, 855)), ChkMenu {},
      CmdDefault(make<QPushButton>(this, 960, 7440, 2415, 375)),
      OKButton(make<QPushButton>(this, 4560, 7440, 1575, 375))
{
    setWindowTitle(QStringLiteral("WRBTool Setup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixels(7095), platform::twipsToPixels(7935));
    // ChkPoint 6 first, then 0 to 5 below it.
    for (int i = 0; i < 7; ++i)
        ChkPoint[size_t(i)] = make<QCheckBox>(FrmPoint, 360, i == 6 ? 360 : 720 + 360 * i, 6255, 255);
    ChkMenu[1] = make<QCheckBox>(FrmMenu, 360, 240, 6255, 255);
    ChkMenu[0] = make<QCheckBox>(FrmMenu, 360, 480, 6255, 255);
    placeDigitBoxes();
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setFont(platform::designFont(9.75));
    connect(CmdDefault, &QPushButton::clicked, this, &frmSetupDlg::CmdDefault_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmSetupDlg::OKButton_Click);
    Form_Load();
    // Placed once, its frame included: hidden by OK and shown again it stays where it
    // stood, and loaded anew it stands there again.
    platform::centreOnScreen(this);
}

// Two rows of eight boxes "0".."F" in each of the three digit frames. A box is wider than
// its design width of 375 twips, which left no room for the digit beside the indicator;
// it still ends well before the next one, 600 twips on.
void frmSetupDlg::placeDigitBoxes()
{
    constexpr int DigitBoxWidth = 540;
    const auto place = [](QGroupBox *frame, int left, int n) {
        auto *box = make<QCheckBox>(frame, left + 600 * (n % 8), n < 8 ? 240 : 600, DigitBoxWidth, 255);
        box->setText(digit(n));
        return box;
    };
    for (int n = 0; n < kPointCount; ++n) {
        ChkMaskPt[size_t(n)] = place(FrmPtMask, 960, n);
        ChkMaskPt[size_t(kHiddenButtonBox + n)] = place(FrmExecute, 1080, n);
        ChkSyncAx[size_t(n)] = place(FrmSync, 1080, n);
    }
}

std::vector<std::pair<QString, QCheckBox *>> frmSetupDlg::keyedBoxes() const
{
    std::vector<std::pair<QString, QCheckBox *>> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.emplace_back(QString::fromLatin1(kPointItemKeys[i]), ChkPoint[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        boxes.emplace_back(QString::fromLatin1(kMenuKeys[i]), ChkMenu[size_t(i)]);
    for (int n = 0; n < kPointCount; ++n)
        boxes.emplace_back(numberedKey("DISPOINT", n), ChkMaskPt[size_t(n)]);
    for (int n = 0; n < kPointCount; ++n)
        boxes.emplace_back(numberedKey("DISEXEPOINT", n), ChkMaskPt[size_t(kHiddenButtonBox + n)]);
    for (int n = 0; n < kPointCount; ++n)
        boxes.emplace_back(numberedKey("SYNCAXIS", n), ChkSyncAx[size_t(n)]);
    return boxes;
}

void frmSetupDlg::Form_Load()
{
    ini_ = std::make_unique<common::CIniFileAcc>();
    const MainModule::State &st = MainModule::state();
    for (QWidget *control : std::initializer_list<QWidget *> {FrmPoint, FrmPtMask, FrmMenu, CmdDefault})
        control->setFont(st.FontSmall);
    for (QCheckBox *box : ChkPoint)
        box->setFont(st.FontSmall);
    for (QCheckBox *box : ChkMenu)
        box->setFont(st.FontSmall);
    // The digit boxes keep the dialog's default font, whatever their frame's.
    for (QCheckBox *box : ChkMaskPt)
        box->setFont(font());

    using MainModule::text;
    FrmPoint->setTitle(text(StringId::CapSetupPointEditor));
    ChkPoint[6]->setText(text(StringId::CapDontTeach));
    for (int i = 0; i < 6; ++i)
        ChkPoint[size_t(i)]->setText(text(StringId::CapHidePosition + i));
    FrmPtMask->setTitle(text(StringId::CapUnchangeablePoints));
    FrmExecute->setTitle(text(StringId::CapUnexecutablePoints));
    FrmSync->setTitle(text(StringId::CapSyncAxes));
    FrmMenu->setTitle(text(StringId::CapSetupMenuBar));
    ChkMenu[0]->setText(text(StringId::CapDisableFileMenu));
    ChkMenu[1]->setText(text(StringId::CapDisableSetupMenu));
    CmdDefault->setText(text(StringId::CapLoadDefaults));

    for (const auto &[key, box] : keyedBoxes())
        box->setChecked(ini_->Item(kSection, key) == u"1");
}

void frmSetupDlg::CmdDefault_Click()
{
    for (const auto &[key, box] : keyedBoxes())
        box->setChecked(false);
}

// Writes every switch; the point buttons follow their boxes at once. A write that fails
// stops the rest: the dialog says which file, stays open, and the point buttons show
// what the file holds.
void frmSetupDlg::OKButton_Click()
{
    ini_ = std::make_unique<common::CIniFileAcc>();
    CommandWindowLink *window = loadedCommandWindow();
    for (const auto &[key, box] : keyedBoxes()) {
        ini_->setItem(kSection, key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        if (ini_->WrStatus() != MainModule::kTrue) {
            ShowPointButtonsFromFile();
            platform::msgBox(
                platform::messageText("The settings could not be saved in %1.\n\n%2")
                    .arg(platform::visibleText(QDir::toNativeSeparators(ini_->ININame())), ini_->WrError()),
                platform::vbExclamation, MainModule::text(StringId::MsgError));
            return;
        }
        const int boxIndex = int(std::find(ChkMaskPt.begin(), ChkMaskPt.end(), box) - ChkMaskPt.begin());
        if (window && boxIndex >= kHiddenButtonBox && boxIndex < int(ChkMaskPt.size()))
            window->showPointButton(boxIndex - kHiddenButtonBox, !box->isChecked());
    }
    hide();
}

void frmSetupDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    ini_.reset();
    setupDialog().unload();
}

}  // namespace cmdtool
