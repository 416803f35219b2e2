// The main window: its loading from default.eep, menus, toolbar and status bar, layout,
// window switching, print hand-off, version box, exit and unloading.
#include "tests/editor/MainWindowFixture.h"
#include "tests/support/UserInput.h"
#include "editor/dialogs/FormComEdit.h"
#include "editor/grids/ValueNotation.h"
#include "editor/transfer/FormMsg.h"
#include "common/EepFile.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Forms.h"
#include "platform/core/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using namespace common;
using editor::FormMain;
using mainwintest::MainWindowTest;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::clickToolbarButton;

// The path as the status bar shows it, with native separators. CsvPath is compared against the
// same path built without conversion.
QString nativePath(const QString &folder, const QString &relative)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(relative));
}

TEST_F(MainWindowTest, LoadsHiddenWithItsMenus)
{
    // Loading alone leaves the window hidden and both grids hidden; they are shown later.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->PrgGrid->isHidden());
    EXPECT_TRUE(form->PrmGrid->isHidden());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("VKM-4JR"));
    EXPECT_FALSE(form->windowIcon().availableSizes().isEmpty());  // the picture was found
    EXPECT_EQ(form->size(), QSize(876, 536));
    const QRect screen = form->screen()->geometry();
    // The window starts at a fixed size, centred on its screen to within two pixels of rounding.
    EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 2);

    // The menu bar holds exactly these six menus, in this order.
    const QList<QAction *> bar = {form->mnuFiles, form->mnuTrans,  form->mnuEdit,
                                  form->mnuZELQO, form->mnuWindow, form->mnuHelp};
    EXPECT_EQ(form->menuBar()->actions(), bar);
    // Captions carry their access keys in "(&X)" form, and none of these items has a shortcut key.
    const std::pair<QAction *, const char *> captions[] = {
        {form->mnuFiles, "File(&F)"},
        {form->mnuOpen, "Open(&O)..."},
        {form->mnuSave, "SaveAs(&S)..."},
        {form->mnuCSVImport, "ImportFrom CSV(&I)"},
        {form->mnuCSVExport, "ExportTo CSV(&E)..."},
        {form->mnuPrint, "Print(&P)..."},
        {form->mnuTrace, "Trace screen(&T)"},
        {form->mnuQuit, "Exit(&X)"},
        {form->mnuTrans, "Transfer(&T)"},
        {form->mnuUpload, "Upload(&U)..."},
        {form->mnuDownload, "Download(&D)..."},
        {form->mnuEdit, "Edit(&E)"},
        {form->mnuCopy, "Copy(&C)"},
        {form->mnuPaste, "Paste(&P)"},
        {form->mnuZELQO, "Easy Edit(&S)"},
        {form->mnuWindow, "Window(&W)"},
        {form->mnuPrgWin, "PositionData(&G)"},
        {form->mnuPrmWin, "SystemParameter(&M)"},
        {form->mnuHelp, "Help(&H)"},
        {form->mnuNoteHelp, "Help(&M)"},
        {form->mnuVersion, "VersionInfo(&V)..."},
        {form->mnuPopUp->menuAction(), "Edit(&E)"},
        {form->mnuPopCopy, "Copy(&C)"},
        {form->mnuPopPaste, "Paste(&P)"},
        {form->mnuPopZELQO, "Easy Edit(&S)"},
    };
    for (const auto &[item, text] : captions) {
        EXPECT_EQ(item->text(), QString::fromUtf8(text));
        EXPECT_TRUE(item->shortcut().isEmpty()) << text;
    }
    for (QAction *separator : {form->mnuSep0, form->mnuSep1, form->mnuSep2, form->mnuSep3, form->mnuSep4})
        EXPECT_TRUE(separator->isSeparator());
    EXPECT_FALSE(form->mnuNoteHelp->isEnabled());
    // The pop-up menu exists but its menu-bar entry is hidden; its items are checked with the
    // rest.
    EXPECT_FALSE(form->mnuPopUp->menuAction()->isVisible());
    // The window starts on the position grid, so that is the item checked.
    EXPECT_TRUE(form->mnuPrgWin->isChecked());
    EXPECT_FALSE(form->mnuPrmWin->isChecked());
}

TEST_F(MainWindowTest, ToolbarHoldsItsButtonsAndBoxes)
{
    // Fifteen toolbar places, each with a key in its data. An empty key marks a separator.
    const char *keys[] = {"",     "open",  "save", "print",    "",          "upload",  "download", "",
                          "copy", "paste", "",     "textaxis", "comboaxis", "texthex", "combohex"};
    // Caption ids for the tooltips of the seven picture buttons. Zero skips the check, for
    // separators and for the four places that hold the axis and notation boxes.
    const int tooltips[] = {0, 406, 407, 408, 0, 409, 410, 0, 411, 412, 0, 0, 0, 0, 0};
    for (int i = 1; i <= 15; ++i) {
        QAction *button = form->ToolbarButton(i);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->data().toString(), QString::fromLatin1(keys[i - 1])) << i;
        EXPECT_EQ(button->isSeparator(), keys[i - 1][0] == '\0') << i;
        if (tooltips[i - 1] != 0) {
            EXPECT_EQ(button->toolTip(), caption(tooltips[i - 1])) << i;
            EXPECT_FALSE(button->icon().availableSizes().isEmpty()) << i;  // its picture was found
        }
    }
    // Place 16 is past the last one, so no button is returned.
    EXPECT_EQ(form->ToolbarButton(16), nullptr);
    // Seven images, one for each button that has a tooltip.
    EXPECT_EQ(form->ImageList1.size(), 7);
    // These bar heights, 28 and 24, are what the layout test subtracts from the client area.
    EXPECT_EQ(form->Toolbar1->height(), 28);
    EXPECT_EQ(form->StatusBar1->height(), 24);

    EXPECT_EQ(form->TextAxis->text(), QStringLiteral("AxisNumber"));
    EXPECT_EQ(form->TextHex->text(), QStringLiteral("Notation"));
    for (QWidget *control : {static_cast<QWidget *>(form->TextAxis), static_cast<QWidget *>(form->ComboAxis),
                             static_cast<QWidget *>(form->TextHex), static_cast<QWidget *>(form->ComboHex)})
        EXPECT_TRUE(form->Toolbar1->isAncestorOf(control));
    EXPECT_EQ(form->TextAxis->y(), 5);  // 80 twips below the button's top
    EXPECT_EQ(form->ComboHex->y(), 0);
    const int longest = form->fontMetrics().horizontalAdvance(QStringLiteral("Application Oriented"));
    // The notation box is at least 26 pixels wider than its longest entry, so that entry fits.
    EXPECT_GE(form->ComboHex->width(), longest + 26);
}

TEST_F(MainWindowTest, LoadingFillsBothGridsFromDefaultFile)
{
    // default.eep is read again directly, so the window's loaded data can be compared with the
    // file's own contents.
    const EepReadResult file = readEepFile(QDir(folder.path()).filePath(QStringLiteral("default.eep")));
    ASSERT_TRUE(file);
    EXPECT_EQ(data().DataSet, *file.data);
    EXPECT_EQ(data().DisplayMode, DisplayHex);
    // Grid row n is point n and column c is word c-1. Row 16, column 13 is the last point's value
    // at index 13, and each cell is formatted by its word's type.
    EXPECT_EQ(form->PrgGrid->TextMatrix(1, 1), editor::FormatValue(PositionWord, file.data->points[0].value[0]));
    EXPECT_EQ(form->PrgGrid->TextMatrix(16, 13), editor::FormatValue(PushSpeedWord, file.data->points[15].value[13]));
    // Row 24 of the parameter grid is the 24th entry of the parameter word list, shown here in
    // hex.
    EXPECT_EQ(form->PrmGrid->TextMatrix(24, 1), QStringLiteral("80000190"));  // ZRCT
    EXPECT_EQ(form->PrgGrid->TextMatrix(0, 14), QStringLiteral("h"));
    // The input box starts with the text of the current cell.
    EXPECT_EQ(form->TextIn->text(), form->PrgGrid->TextMatrix(1, 1));
    for (const platform::FlexGrid *grid : {form->PrgGrid, form->PrmGrid}) {
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
    }
    EXPECT_EQ(editor::Tables::state().Units.UnitText, QStringLiteral("mm"));  // the parameters were interpreted

    // The three panels show the new data file's path, nothing, and the name of the grid shown.
    EXPECT_EQ(form->Panel(1)->text(), nativePath(folder.path(), QStringLiteral("data/new.eep")));
    EXPECT_EQ(form->Panel(2)->text(), QString());
    EXPECT_EQ(form->Panel(3)->text(), QStringLiteral("Position Data"));
    EXPECT_EQ(data().CsvPath, QDir(folder.path()).filePath(QStringLiteral("data/new.csv")));
    // One check on the four remembered row and column values; each starting at 1 gives 4.
    EXPECT_EQ(form->PrgLastRow + form->PrgLastCol + form->PrmLastRow + form->PrmLastCol, 4);
    EXPECT_EQ(form->EditActive, 0);
    // Loading the main window also loads the message window.
    ASSERT_TRUE(editor::formMsg().isLoaded());
    EXPECT_EQ(editor::formMsg()->windowTitle(), QStringLiteral("WRB Tool Message"));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST(MainWindowStart, ClearsTheClipboard)
{
    // This test has no fixture, so it resets the state, builds the folder and releases the windows
    // itself.
    mainwintest::resetEditorState();
    mainwintest::ProgramFolder folder;
    QGuiApplication::clipboard()->setText(QStringLiteral("left from before"));
    ASSERT_NE(FormMain::Load(), nullptr);
    // Loading the main window empties the clipboard text that was there before.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    editor::UnloadFormMain();
    mainwintest::releaseUnloadedWindows();
}

TEST(MainWindowStart, WithoutDefaultFileTheProgramEnds)
{
    mainwintest::resetEditorState();
    mainwintest::ProgramFolder folder(false);
    testsupport::BoxRecorder boxes;
    // With this folder, Load returns null: one critical box is shown, no main window or message
    // window stays, and after the release no form is loaded.
    EXPECT_EQ(FormMain::Load(), nullptr);
    EXPECT_EQ(editor::formMain(), nullptr);
    EXPECT_FALSE(editor::formMsg().isLoaded());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Default.EEP has been removed"));
    EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Fatal Error !!!"));
    EXPECT_EQ(boxes.calls()[0].style, platform::vbCritical);
    mainwintest::releaseUnloadedWindows();
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

TEST_F(MainWindowTest, WindowMenuSwitchesTheGrids)
{
    showAfterPortDialog();
    form->activateWindow();
    // The window is made active and waited for, so that menu choices reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, testsupport::kStateWaitMs));

    // Choosing the parameter grid hides the other grid and moves the check mark, the focus and the
    // panel text along with it.
    chooseMenu(form->menuBar(), form->mnuPrmWin);
    EXPECT_TRUE(form->PrgGrid->isHidden());
    EXPECT_FALSE(form->PrmGrid->isHidden());
    EXPECT_FALSE(form->mnuPrgWin->isChecked());
    EXPECT_TRUE(form->mnuPrmWin->isChecked());
    EXPECT_EQ(form->Panel(3)->text(), QStringLiteral("System Parameters"));
    EXPECT_TRUE(form->PrmGrid->hasFocus());

    chooseMenu(form->menuBar(), form->mnuPrgWin);
    chooseMenu(form->menuBar(), form->mnuPrgWin);  // the grid already shown: the same switch again
    EXPECT_FALSE(form->PrgGrid->isHidden());
    EXPECT_TRUE(form->PrmGrid->isHidden());
    EXPECT_TRUE(form->mnuPrgWin->isChecked());
    EXPECT_FALSE(form->mnuPrmWin->isChecked());
    EXPECT_EQ(form->Panel(3)->text(), QStringLiteral("Position Data"));
    EXPECT_TRUE(form->PrgGrid->hasFocus());
}

TEST_F(MainWindowTest, GridsFillTheSpaceBetweenToolbarAndStatusBar)
{
    showAfterPortDialog();
    const auto expectLaidOut = [&] {
        const QWidget *client = form->centralWidget();
        // The grids start below the toolbar at y 28, take the full width, and get the client
        // height minus both bars. The height is never below zero.
        const int height = std::max(0, client->height() - 28 - 24);
        for (const platform::FlexGrid *grid : {form->PrgGrid, form->PrmGrid})
            EXPECT_EQ(grid->geometry(), QRect(0, 28, client->width(), height));
        EXPECT_EQ(form->StatusBar1->geometry().bottom(), client->height() - 1);
    };
    form->resize(700, 450);
    expectLaidOut();
    form->resize(400, 40);  // less room than the two bars need
    expectLaidOut();
    // At a client height of 40, there is less room than the 52 the bars need, so the grid height
    // is clamped to 0.
    EXPECT_EQ(form->PrgGrid->height(), 0);

    form->resize(700, 450);
    const QRect normal = form->PrgGrid->geometry();
    // Maximised, the grids keep their earlier geometry. The width check shows the client really
    // grew; after restoring, a resize lays the grids out again.
    form->setWindowState(Qt::WindowMaximized);
    QTest::qWait(20);
    ASSERT_GT(form->centralWidget()->width(), 700);
    EXPECT_EQ(form->PrgGrid->geometry(), normal);  // maximised, the grids stay as they were
    form->setWindowState(Qt::WindowNoState);
    form->resize(640, 420);
    expectLaidOut();
}

TEST_F(MainWindowTest, PrintHandsTheShownGridToThePreview)
{
    showAfterPortDialog();
    std::vector<std::pair<const platform::FlexGrid *, QString>> printed;
    // Stands in for the print preview: it records which grid is printed and the header text, and
    // checks the title and the landscape setting at the moment it is called.
    editor::ModuleGrid::setPrintPreview([&](const QString &title) {
        EXPECT_EQ(title, QStringLiteral("VKM-4JR Print"));
        EXPECT_EQ(editor::ModuleGrid::state().PrintLandscape, -1);
        printed.emplace_back(editor::ModuleGrid::state().PrintSourceGrid.data(),
                             editor::ModuleGrid::state().PrintHeaderText);
    });
    // The header date uses the system locale's short format.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);

    // The menu prints the position grid. After the switch, toolbar place 4 prints the parameter
    // grid; place 13 holds a box and prints nothing, so exactly two prints are recorded.
    chooseMenu(form->menuBar(), form->mnuPrint);
    chooseMenu(form->menuBar(), form->mnuPrmWin);
    clickToolbarButton(form->Toolbar1, form->ToolbarButton(4));   // the toolbar's print button
    clickToolbarButton(form->Toolbar1, form->ToolbarButton(13));  // a placeholder does nothing
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].first, form->PrgGrid);
    EXPECT_EQ(printed[0].second, QStringLiteral("Position Data  ") + date);
    EXPECT_EQ(printed[1].first, form->PrmGrid);
    EXPECT_EQ(printed[1].second, QStringLiteral("System Parameters  ") + date);
    // The source grid is cleared once the preview has run.
    EXPECT_TRUE(editor::ModuleGrid::state().PrintSourceGrid.isNull());
}

TEST_F(MainWindowTest, VersionShowsTheSplashWithItsOkButton)
{
    showAfterPortDialog();
    editor::FormVKMLogo *splash = editor::formVKMLogo().get();
    splash->show();
    // Calling the timer handler ends the splash as though its time had run out.
    splash->Timer1_Timer();  // the end of the splash
    ASSERT_TRUE(splash->isHidden());

    chooseMenu(form->menuBar(), form->mnuVersion);
    chooseMenu(form->menuBar(), form->mnuVersion);
    // Choosing the item twice reuses the same window, and only one of them is visible.
    EXPECT_EQ(editor::formVKMLogo().get(), splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->CmdOK->isHidden());
    EXPECT_FALSE(splash->Timer1->isActive());
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += qobject_cast<editor::FormVKMLogo *>(w) && w->isVisible();
    EXPECT_EQ(shown, 1);

    click(splash->CmdOK);
    // OK hides the box; the next choice shows the OK button again.
    EXPECT_TRUE(splash->isHidden());
    chooseMenu(form->menuBar(), form->mnuVersion);
    EXPECT_FALSE(splash->CmdOK->isHidden());
}

TEST_F(MainWindowTest, VersionBoxNeverActsAsSplash)
{
    int portDialogs = 0;
    // Counts port dialogs, so the test can check that a version box opened from an unloaded state
    // starts neither the timer nor the port dialog.
    editor::FormVKMLogo::setShowPortDialog([&] { ++portDialogs; });
    showAfterPortDialog();
    ASSERT_FALSE(editor::formVKMLogo().isLoaded());
    chooseMenu(form->menuBar(), form->mnuVersion);
    EXPECT_FALSE(editor::formVKMLogo()->Timer1->isActive());
    EXPECT_TRUE(editor::formVKMLogo()->isVisible());
    EXPECT_EQ(portDialogs, 0);
}

// Decimal-comma mode with "." saved at start and "," in force.
void enterDecimalCommaMode()
{
    // Puts the state where start would leave it after switching to a decimal comma: the language
    // code, the saved ".", and the changed flag.
    editor::ModuleMain::State &st = editor::ModuleMain::state();
    st.LanguageCode = editor::ModuleMain::LangDecimalComma;
    st.SavedDecimalSep = QStringLiteral(".");
    st.DecimalSepChanged = true;
    platform::setDecimalSeparator(QStringLiteral(","));
}

TEST_F(MainWindowTest, ExitWritesTheSeparatorBack)
{
    enterDecimalCommaMode();
    showAfterPortDialog();
    chooseMenu(form->menuBar(), form->mnuQuit);
    // Exit restores the saved "." and shows no box.
    EXPECT_EQ(platform::decimalSeparator(), QStringLiteral("."));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(MainWindowTest, CloseBoxUnloadsTheEditorsWindows)
{
    enterDecimalCommaMode();
    // EditorFirstOpen is set to -1, the communication edit window is loaded and the splash timer
    // is stopped, so the close must undo each of these.
    editor::ModuleMain::state().EditorFirstOpen = -1;
    editor::formComEdit().get();
    editor::formVKMLogo().get()->Timer1->stop();
    showAfterPortDialog();

    // The close box unloads every editor window, resets EditorFirstOpen to 0 and restores the
    // separator.
    form->close();
    EXPECT_EQ(editor::formMain(), nullptr);
    EXPECT_FALSE(editor::formComEdit().isLoaded());
    EXPECT_FALSE(editor::formMsg().isLoaded());
    EXPECT_FALSE(editor::formVKMLogo().isLoaded());
    EXPECT_EQ(editor::ModuleMain::state().EditorFirstOpen, 0);  // the bus was closed
    EXPECT_EQ(platform::decimalSeparator(), QStringLiteral("."));
    mainwintest::releaseUnloadedWindows();
    // After the release, no form is left loaded.
    EXPECT_EQ(platform::loadedFormCount(), 0);
}

}  // namespace
