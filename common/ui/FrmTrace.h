#pragma once
// The trace window of the three programs: up to three traces (channels R, G, B) over a grid
// of 12 time divisions by 10 value divisions, the channel tables below it, table editing,
// trace files and printing. The editor and the viewer run it in its viewer configuration;
// the command tool adds its trace set-up and live reads through a TraceLiveLink.
//
// Grid and traces are drawn into a persistent image that only Wave Clear clears; the axis
// labels of the latest drawing lie on a layer of their own above it, so that new labels
// never erase a trace drawn beyond the grid. The widget only shows the two, and keeps them
// across resizes. The drawing routine Form_Paint runs only when
// called (a file read's replay, or a live read).
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceData.h"
#include "common/TraceScreen.h"
#include "platform/widgets/FileDialog.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPointF>
#include <QRegion>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QListWidget;
class QPainter;
class QPrinter;
class QRadioButton;

namespace platform {
struct FileReadError;
}

namespace common::ui {

class FrmTrace;

// What a live read takes from the actuator before its samples.
struct LiveSetup {
    QString address, divider;         // ShownAddress, ShownDivider (8 hexadecimal digits)
    std::array<QString, 5> snapshot;  // SnapshotText 1..5 (table rows 1..5)
};

// The command tool's part of the window: its controls (Command1, the set-up panel Frame2
// and the menu item DataSet), live reads through the bus, and the coupling with its
// command window. Every member but the reads has a default that does nothing.
class TraceLiveLink {
public:
    virtual ~TraceLiveLink() = default;
    // At the end of the window's load: the program's own controls and their captions.
    virtual void load(FrmTrace &form) = 0;
    // The set-up and snapshot of a live read; false when the address or divider read
    // failed (the drawing then draws nothing).
    virtual bool readLiveSetup(LiveSetup &setup) = 0;
    // Sample i of a live read (0x10000000 + i); nothing when the read failed, which the
    // link reports itself.
    virtual std::optional<int32_t> readLiveSample(int i) = 0;
    // Held while a drawing runs (a live read or a replay): the program's busy count, so
    // that an exit asked for meanwhile waits for its end.
    virtual std::shared_ptr<void> holdBusy() { return nullptr; }
    // A drawing started or ended: the program disables and enables its own commands
    // (Trace Set, Set) and resets Command1 at the end.
    virtual void drawingChanged(bool /*drawing*/) { }
    // A file read starts (Command1 becomes "Trace stop") or ends, however it ends.
    virtual void fileReadChanged(bool /*reading*/) { }
    // The window became the active window, or stopped being it (a running drawing has
    // been stopped already).
    virtual void activated() { }
    virtual void deactivated() { }
    // Wave Clear and printing: the set-up panel is hidden.
    virtual void hideSetupPanel() { }
    // A click on the window's free area (Form_Click).
    virtual void clicked() { }
};

enum class TraceConfiguration {
    Viewer,       // the editor's and the viewer's window: trace files only
    CommandTool,  // with the command tool's link: trace set-up and live reads
};

// What a program gives its trace window: its data for the run, its texts (messages 240 to
// 313) and fonts, and in the command tool its link.
struct TraceWindowSetup {
    TraceConfiguration configuration = TraceConfiguration::Viewer;
    trace::TraceData *data = nullptr;
    const TextRange *messages = nullptr;
    const ProgramTexts::SharedFonts *fonts = nullptr;
    TraceLiveLink *link = nullptr;  // CommandTool only
};

class TraceCanvas;

class FrmTrace : public QMainWindow {
    Q_OBJECT
public:
    // Loading (Form_Load): captions, fonts, the tables in their load state, the three
    // sample arrays "--------".
    explicit FrmTrace(const TraceWindowSetup &setup, QWidget *parent = nullptr);
    ~FrmTrace() override;

    // Controls.
    std::array<QListWidget *, 4> List1 {};  // tables of R, G, B; 3 the row labels
    std::array<QRadioButton *, 3> Option1 {};
    QLineEdit *Text2 = nullptr;
    QAction *DClear = nullptr, *RdFile = nullptr, *WrFile = nullptr, *PrintOut = nullptr, *SYURYOU = nullptr;
    TraceCanvas *canvas() const { return canvas_; }

    // Drawing state shared with the command tool's part.
    QString Channel = QStringLiteral("R");    // "R", "G" or "B": the receiving channel
    QString PaintMode = QStringLiteral("R");  // "DirectTrace" or a channel letter
    int16_t SamplesLeft = 0;                  // setting it to 0 ends a running drawing
    int16_t StopFlag = 0;                     // 1 while a file read replays a channel
    QString ShownAddress, ShownDivider;
    double DividerN = 0;
    float StepMs = 0;
    float SampleTime = 0;
    std::array<QString, 5> SnapshotText;
    trace::GridUnits units() const { return units_; }
    double FullScaleRaw() const { return fullScaleRaw_; }

    trace::TraceData &data() { return *data_; }
    const TextRange &messages() const { return *messages_; }
    const ProgramTexts::SharedFonts &fonts() const { return *fonts_; }
    TraceConfiguration configuration() const { return configuration_; }
    bool isDrawing() const { return drawing_; }

    // The drawing as it stands: grid and traces with the latest axis labels over them.
    QImage drawing() const;

    // Drawing.
    void LayoutTraceScreen();
    void DrawAxisLabels();
    double labelLeft(const common::trace::Label &label, const QFontMetrics &metrics) const;
    void Form_Paint();
    void clearDrawing();

    // Files and printing.
    void ReadTraceFile(const QString &path);
    void WriteTraceFile(const QString &path);
    // One document on the printer of the given number of pages, each a copy of the print;
    // false when the document could not be started or finished.
    bool PrintTrace(QPrinter &printer, int pages = 1);

signals:
    // The window has been unloaded (closed, or Trace End in the viewer configuration).
    void unloaded();
    // A print document has been ended.
    void documentPrinted();

public slots:
    void List1_Click(int index);
    void Option1_Click(int index);
    void Text2_KeyPress(int keyAscii);
    void Text2_LostFocus();
    void DClear_Click();
    void RdFile_Click();
    void WrFile_Click();
    void PrintOut_Click();
    void SYURYOU_Click();
    void Form_Click();
    // The window became the active window of the program, or another window of the
    // program took the focus from it (message boxes and menus do neither).
    void Form_Activate();
    void Form_Deactivate();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void storeEditedText();
    void Form_Load();
    void printPage(QPainter &p, QPrinter &printer);
    void buildControls();
    void buildMenu();
    void fillTables();
    void fitRows();
    void prepareFileDialog(int32_t flags);
    void Form_Unload();
    void stopDrawing();
    void drawSample(int channel, QPointF to);
    void showDrawn();
    void ensureImageSize();
    void showPaintError(int number);
    void setDrawing(bool drawing);
    void enableFileCommands(bool on);
    bool replayChannels(const std::array<bool, trace::ChannelCount> &withData);
    void showUnreadable(const QString &path, const platform::FileReadError &error);
    std::optional<QString> sampleText(bool live, int channel, int i, double &sample0);

    trace::TraceData *data_ = nullptr;
    const TextRange *messages_ = nullptr;
    const ProgramTexts::SharedFonts *fonts_ = nullptr;
    TraceLiveLink *link_ = nullptr;
    TraceConfiguration configuration_ {};
    TraceCanvas *canvas_ = nullptr;
    QImage image_;   // grid and traces
    QImage labels_;  // the axis labels of the latest drawing, on a transparent ground
    struct ShownLabels {
        std::vector<trace::Label> labels;  // none since the layer was cleared
        QFont font;
        trace::GridUnits units {0, 0};
        QRegion place;  // where they lie on the layer
    } shownLabels_;
    trace::GridUnits units_ {0, 0};
    double fullScaleRaw_ = 0;
    int32_t posScale_ = 0, velScale_ = 0;
    QPointF pen_;
    std::unique_ptr<QPainter> linePainter_;  // open while a drawing draws its lines
    QRect dirty_;                            // segments drawn and not yet shown
    QRegion shownLater_;                     // the rest drawn and not yet shown
    QElapsedTimer sinceShown_;
    bool drawing_ = false;
    bool replaying_ = false;    // a file read replays its channels
    bool readAborted_ = false;  // closing or Trace End: a running file read goes no further
    bool clickGuard_ = false;
    int16_t EditList = 0, EditRow = 0;
    bool unloaded_ = false;
    platform::CommonDialog CommonDialog1;  // File Read and File Write; keeps the last name
};

// The widget that shows the persistent drawing with the labels over it; the tables, options
// and cell editor are its children, placed in its pixels.
class TraceCanvas : public QWidget {
    Q_OBJECT
public:
    TraceCanvas(const QImage &image, const QImage &labels, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

signals:
    void resized();
    void clicked();

private:
    const QImage &image_;
    const QImage &labels_;
};

}  // namespace common::ui
