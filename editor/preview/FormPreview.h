#pragma once
// The print preview: the grid handed over by ModuleGrid::PrintGrid, one page at a time on a
// picture of the printer's sheet, with zoom, text size, draggable column boundaries, header
// and footer, printer set-up and printing. The printer gets the layout the preview shows,
// laid out with its own text measurements.
#include "editor/preview/PageDrawing.h"
#include "platform/widgets/FormDialog.h"

#include <QPoint>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QProgressBar;
class QPushButton;

namespace editor {

class FormPreview : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormPreview(QWidget *parent = nullptr);

    // Loads a preview of the hand-off, gives it the caption, shows it modal and returns
    // when it has closed (the print preview that ModuleGrid::PrintGrid opens).
    static void Open(const QString &caption);

    enum class Target { Paper, Printer };
    // Sizes the paper for the rate (replaced by the rate the paper's font takes), centres
    // it when asked and draws the page of the page box.
    void PaperResize(float &rate, bool centre);
    // Draws one page; false when the drawing failed (its message has been shown).
    bool DrawPicture(Target target, float rate, int page, bool editWidth);
    float GetZoomRate();

    // The page count of the preview's layout, as the page-count label shows it.
    int PageCount() const { return pageCount_; }
    // The page box's number; 0 when it holds none that is valid.
    int PageBoxNumber() const;
    // Marker i's left edge on the paper, in twips.
    double MarkerLeft(size_t i) const { return markerLeft_[i]; }

    // Tool strip
    QWidget *Picture1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *CmdPrint = nullptr,
                *CmdClose = nullptr;
    QLabel *Label3 = nullptr;
    QProgressBar *PB = nullptr;
    // Paper and column markers (marker i on the right edge of column i)
    QLabel *PicturePaper = nullptr;
    std::vector<QLabel *> LabelCol;
    // Menus
    QMenuBar *MenuBar = nullptr;
    QMenu *MenuFile = nullptr, *mnuEdit = nullptr, *MenuVisible = nullptr, *MenuSize = nullptr;
    QAction *MenuPrinter = nullptr, *MenuPrint = nullptr, *MenuClose = nullptr, *mnuHeader = nullptr,
            *mnuFooter = nullptr, *EditWidth = nullptr;
    std::array<QAction *, 5> MenuRate {}, MenuFontSize {};

    // Window state
    std::vector<std::vector<QString>> CellText;
    float BaseTextSize = 10;
    struct {
        int rowsPerPage = 0;
        int lastValidPage = 0;
    } PageLayout;
    bool PaperPlaced = false;
    QPoint DragStart;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void MenuRate_Click(int index);
    void MenuFontSize_Click(int index);
    void EditWidth_Click();
    void MenuPrinter_Click();
    void MenuPrint_Click();
    void MenuClose_Click();
    void mnuHeader_Click();
    void mnuFooter_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void buildToolStrip();
    void buildMenus();
    void applyCaptions();
    void Form_Resize();
    void Picture1_Resize();
    void showZoom(float rate);

    void showPage(int page);
    void UpdatePageButtons();
    bool CheckPageNumber();
    void KeepPageNumber(bool restore);
    void Text1_KeyEnter();
    void editWidthOff();
    QString editText(const QString &text, int16_t maxLines);

    PageDrawing::PageInput pageInput(float rate, int page, bool onPaper) const;
    void drawOnPaper(const PageDrawing::PageInput &in, bool editWidth);
    void drawOnPrinter(const PageDrawing::PageInput &in);
    void placeMarkers(const PageDrawing::PageInput &in);
    void showProgress(int done, int total);
    void tableEdges(double &left, double &right);

    bool LabelCol_Mouse(size_t index, QEvent *event);
    bool PicturePaper_Mouse(QEvent *event);

    bool printerLayout(PageDrawing::PageResult &layout);
    bool previewPrinterPage(int page, const PageDrawing::PageResult &layout);
    bool printSheets(const std::vector<int> &pages, const PageDrawing::PageResult *layout);
    bool beginDocument();
    void abortDocument(QPainter &painter);

    QWidget *client_ = nullptr;
    int pageCount_ = 0;
    std::vector<double> markerLeft_;
    QPainter *printerPainter_ = nullptr;  // the document being printed
};

}  // namespace editor
