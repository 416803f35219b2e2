#include "common/ui/FrmTrace.h"

#include "common/TraceFile.h"
#include "common/TraceTextIds.h"
#include "platform/widgets/Activation.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Placement.h"
#include "platform/core/Events.h"
#include "platform/core/HandlerGuard.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

#include <cmath>

namespace common::ui {

namespace {

namespace T = common::trace;
namespace Id = common::trace::TextId;

constexpr int DesignClientWidth = 9450;   // twips
constexpr int DesignClientHeight = 6630;  // twips
constexpr double NumberColumn = 1.7;      // units from the left where the value labels begin
constexpr int TableTopGap = 2;            // pixels between a table's top border and its first row
const QColor ChannelColours[T::ChannelCount] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
constexpr char16_t ChannelLetters[] = u"RGB";
constexpr int LabelTable = 3;
constexpr int FrameMs = 16;  // the screen shows a running drawing at most this often

int channelIndex(const QString &letter)
{
    const int index = QStringView(ChannelLetters).indexOf(letter.isEmpty() ? QChar() : letter.front());
    return index < 0 ? 0 : index;
}

// Before a file is written with table texts that its code page cannot hold: the box that
// lists them as they will read; true when the user goes on (OK), false for Cancel.
bool writeAllTheSame(const T::TraceFileData &file, const TextRange &messages)
{
    const std::vector<T::UnheldText> unheld = T::textsTheCodePageCannotHold(file);
    if (unheld.empty())
        return true;
    QStringList list;
    for (const T::UnheldText &u : unheld)
        list << platform::visibleText(u.text) + QStringLiteral("  \u2192  ") + platform::visibleText(u.readAs);
    const QString text =
        platform::messageText("The system's code page %1, in which the trace file is written, cannot hold these texts:")
            .arg(platform::ansiCodePageName()) +
        QStringLiteral("\n\n") + list.join(u'\n') + QStringLiteral("\n\n") +
        platform::messageText("Each character that it lacks will read as \"?\". Write the file all the same?");
    return platform::msgBox(text, platform::vbOKCancel | platform::vbExclamation | platform::vbDefaultButton2,
                            messages[Id::CautionTitle]) == platform::vbOK;
}

// The image enlarged to size, its new part filled with ground.
QImage grown(const QImage &image, QSize size, QColor ground)
{
    QImage larger(size, image.format());
    larger.fill(ground);
    QPainter painter(&larger);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    return larger;
}

// The part of a segment inside a rectangle (Liang-Barsky); false when none is.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const QPointF from = a;
    a = from + QPointF(dx * t0, dy * t0);
    b = from + QPointF(dx * t1, dy * t1);
    return true;
}

}  // namespace

// ---- Canvas -------------------------------------------------------------------------

TraceCanvas::TraceCanvas(const QImage &image, const QImage &labels, QWidget *parent)
    : QWidget(parent), image_(image), labels_(labels)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Rectangle by rectangle: within a clip of one rectangle the images are copied as they
// are, where the region's own shape (the tables cut out of it) would have them blended
// line by line.
void TraceCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &area : event->region()) {
        painter.setClipRect(area);
        if (!image_.rect().contains(area))
            painter.fillRect(area, Qt::white);
        painter.drawImage(area.topLeft(), image_, area);
        painter.drawImage(area.topLeft(), labels_, area);
    }
}

void TraceCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void TraceCanvas::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clicked();
}

// ---- Loading and unloading ----------------------------------------------------------

FrmTrace::FrmTrace(const TraceWindowSetup &setup, QWidget *parent)
    : QMainWindow(parent), data_(setup.data), messages_(setup.messages), fonts_(setup.fonts),
      link_(setup.configuration == TraceConfiguration::CommandTool ? setup.link : nullptr),
      configuration_(setup.configuration)
{
    image_ = QImage(platform::twipsToPixels(DesignClientWidth), platform::twipsToPixels(DesignClientHeight),
                    QImage::Format_RGB32);
    image_.fill(Qt::white);
    labels_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
    labels_.fill(Qt::transparent);
    canvas_ = new TraceCanvas(image_, labels_, this);
    setCentralWidget(canvas_);
    connect(canvas_, &TraceCanvas::resized, this, [this] {
        ensureImageSize();
        fitRows();
    });
    connect(canvas_, &TraceCanvas::clicked, this, &FrmTrace::Form_Click);
    auto *activation = new platform::ActivationTracker(this);
    connect(activation, &platform::ActivationTracker::activated, this, &FrmTrace::Form_Activate);
    connect(activation, &platform::ActivationTracker::deactivated, this, &FrmTrace::Form_Deactivate);
    buildControls();
    buildMenu();
    Form_Load();
}

// The cell editor goes with the window's children, after this class's part is gone.
FrmTrace::~FrmTrace()
{
    Text2->removeEventFilter(this);
}

void FrmTrace::buildControls()
{
    const int tableLefts[] = {3360, 5280, 7200, 1560};
    const int tableWidths[] = {1965, 1965, 1965, 1845};
    for (int i = 0; i < 4; ++i) {
        auto *table = platform::make<QListWidget>(canvas_, tableLefts[i], 4320, tableWidths[i], 1980);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setContentsMargins(0, TableTopGap, 0, 0);  // the first row's text off the top border
        connect(table, &QListWidget::itemSelectionChanged, this, [this, i] { List1_Click(i); });
        connect(table, &QListWidget::itemClicked, this, [this, i] { List1_Click(i); });
        List1[size_t(i)] = table;
    }
    const int optionTops[] = {600, 960, 1320};
    for (int i = 0; i < 3; ++i) {
        auto *option = platform::make<QRadioButton>(canvas_, 120, optionTops[i], 300, 300);
        option->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; }").arg(ChannelColours[i].name()));
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
        Option1[size_t(i)] = option;
    }
    Text2 = new QLineEdit(canvas_);
    Text2->setFrame(false);  // the text has the whole height of its row
    Text2->installEventFilter(this);
}

// Eleven rows fill the part of a table that the window shows (a table placed for the
// drawing reaches below the window's bottom edge).
void FrmTrace::fitRows()
{
    for (QListWidget *table : List1) {
        const int windowBottom = canvas_->height() > table->y() ? canvas_->height() : table->y() + table->height();
        const int shown = std::min(table->height(), windowBottom - table->y());
        const int rowHeight = std::max(1, (shown - 2 * table->frameWidth() - TableTopGap) / T::TableRows);
        for (int row = 0; row < table->count(); ++row)
            table->item(row)->setSizeHint(QSize(table->width() - 2 * table->frameWidth(), rowHeight));
    }
}

void FrmTrace::buildMenu()
{
    QMenuBar *bar = menuBar();
    DClear = bar->addAction(QString());
    RdFile = bar->addAction(QString());
    WrFile = bar->addAction(QString());
    PrintOut = bar->addAction(QString());
    SYURYOU = bar->addAction(QString());
    connect(DClear, &QAction::triggered, this, &FrmTrace::DClear_Click);
    connect(RdFile, &QAction::triggered, this, &FrmTrace::RdFile_Click);
    connect(WrFile, &QAction::triggered, this, &FrmTrace::WrFile_Click);
    connect(PrintOut, &QAction::triggered, this, &FrmTrace::PrintOut_Click);
    connect(SYURYOU, &QAction::triggered, this, &FrmTrace::SYURYOU_Click);
}

void FrmTrace::Form_Load()
{
    setFont(fonts_->FontSmall);
    Text2->setFont(fonts_->FontSmall);
    for (QListWidget *table : List1)
        table->setFont(fonts_->FontSmall);
    for (QRadioButton *option : Option1)
        option->setFont(fonts_->FontSmallBold);

    const TextRange &m = *messages_;
    setWindowTitle(m[Id::TraceDisplay]);
    DClear->setText(m[Id::MenuWaveClear]);
    RdFile->setText(m[Id::MenuFileRead]);
    WrFile->setText(m[Id::MenuFileWrite]);
    PrintOut->setText(m[Id::MenuPrint]);
    SYURYOU->setText(m[Id::MenuTraceEnd]);

    Text2->hide();
    Option1[0]->setChecked(true);
    if (data_->PosFullScale == 0)
        data_->PosFullScale = 5000;
    if (data_->VelFullScale == 0)
        data_->VelFullScale = 5000;
    fillTables();
    data_->Setup.fill(T::ChannelSetup {});
    data_->clearSamples();

    resize(image_.width(), image_.height() + menuBar()->sizeHint().height());
    platform::centreOnScreen(this);
    if (link_)
        link_->load(*this);
}

void FrmTrace::fillTables()
{
    const TextRange &m = *messages_;
    for (int c = 0; c < 4; ++c) {
        QListWidget *table = List1[size_t(c)];
        table->clear();
        for (int row = 0; row < T::TableRows; ++row) {
            QString text;
            if (c == LabelTable)
                text = row <= 7 ? m[Id::FirstRowLabel + row] : QString::number(row) + u'.';
            else if (row == 0)
                text = m[Id::FirstChannelTitle + c];
            else if (row <= 5)
                text = QString::number(row).rightJustified(8, u'0');
            table->addItem(text);
        }
    }
    fitRows();
}

void FrmTrace::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Form_Unload();
}

// A running drawing stops and a running file read goes no further; the window goes, its
// data stay for the next load.
void FrmTrace::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    stopDrawing();
    readAborted_ = true;
    platform::unloadForm(this);
    emit unloaded();
}

void FrmTrace::Form_Activate()
{
    if (link_)
        link_->activated();
}

// Losing the focus to another window of the program stops a drawing; it never starts one.
void FrmTrace::Form_Deactivate()
{
    stopDrawing();
    if (link_)
        link_->deactivated();
}

void FrmTrace::stopDrawing()
{
    StopFlag = 0;
    SamplesLeft = 0;
}

// ---- Menu commands ------------------------------------------------------------------

void FrmTrace::DClear_Click()
{
    if (link_)
        link_->hideSetupPanel();
    SamplesLeft = 0;
    clearDrawing();
}

void FrmTrace::clearDrawing()
{
    showDrawn();
    image_.fill(Qt::white);
    labels_.fill(Qt::transparent);
    shownLabels_ = {};
    canvas_->update();
}

QImage FrmTrace::drawing() const
{
    QImage shown = image_;
    QPainter(&shown).drawImage(0, 0, labels_);
    return shown;
}

void FrmTrace::SYURYOU_Click()
{
    SamplesLeft = 0;
    readAborted_ = true;
    if (configuration_ == TraceConfiguration::CommandTool)
        hide();
    else
        Form_Unload();
}

void FrmTrace::Form_Click()
{
    if (link_)
        link_->clicked();
}

void FrmTrace::Option1_Click(int index)
{
    Channel = QString(QChar(ChannelLetters[index]));
}

// A file read keeps the file commands off from its first channel to its last, rather than
// turning them on and off again between its channels.
void FrmTrace::setDrawing(bool drawing)
{
    drawing_ = drawing;
    enableFileCommands(!drawing && !replaying_);
    if (link_)
        link_->drawingChanged(drawing);
}

void FrmTrace::enableFileCommands(bool on)
{
    RdFile->setEnabled(on);
    WrFile->setEnabled(on);
}

// ---- Table editing ------------------------------------------------------------------

void FrmTrace::List1_Click(int index)
{
    if (clickGuard_)
        return;
    QListWidget *clicked = List1[size_t(index)];
    const QList<QListWidgetItem *> selected = clicked->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = clicked->row(selected.front());
    {
        const platform::HandlerGuard quiet(clickGuard_);
        for (QListWidget *table : List1)
            table->setCurrentRow(row);
    }
    if (row >= 1 && row <= 5) {
        Text2->hide();
        return;
    }
    EditList = int16_t(index);
    EditRow = int16_t(row);
    // Over the row and no higher, as wide as the table; typing replaces the text.
    const QRect box = clicked->geometry();
    const QRect rowBox = clicked->visualItemRect(clicked->item(row));
    Text2->setGeometry(box.left(), box.top() + clicked->frameWidth() + rowBox.top(), box.width(), rowBox.height());
    Text2->setText(clicked->item(row)->text());
    Text2->selectAll();
    Text2->show();
    Text2->raise();
    Text2->setEnabled(true);
    Text2->setFocus();
}

void FrmTrace::Text2_KeyPress(int keyAscii)
{
    if (keyAscii != 13)
        return;
    Text2->setText(Text2->text().left(15));
    Text2->hide();
    storeEditedText();
}

void FrmTrace::Text2_LostFocus()
{
    Text2->hide();
    storeEditedText();
}

// The edited row takes the editor's text; the row stays selected in no table, so that the
// new text reads plainly in every table, not as a marked row.
void FrmTrace::storeEditedText()
{
    const platform::HandlerGuard quiet(clickGuard_);
    List1[size_t(EditList)]->item(EditRow)->setText(Text2->text());
    for (QListWidget *table : List1)
        table->clearSelection();
}

bool FrmTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text2 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Text2_KeyPress(13);
            return true;
        }
    }
    if (watched == Text2 && event->type() == QEvent::FocusOut &&
        platform::isFocusMove(static_cast<QFocusEvent *>(event)->reason()))
        Text2_LostFocus();
    return QMainWindow::eventFilter(watched, event);
}

// ---- Drawing ------------------------------------------------------------------------

void FrmTrace::ensureImageSize()
{
    const QSize wanted = image_.size().expandedTo(canvas_->size());
    if (wanted == image_.size())
        return;
    showDrawn();  // the open painter is on the image about to be replaced
    image_ = grown(image_, wanted, Qt::white);
    labels_ = grown(labels_, wanted, Qt::transparent);
}

void FrmTrace::LayoutTraceScreen()
{
    linePainter_.reset();
    ensureImageSize();
    units_ = T::gridUnits(canvas_->width(), canvas_->height());
    const double u = units_.u, v = units_.v;
    auto whole = [](double x) { return int(std::floor(x)); };
    for (int i = 0; i < T::ChannelCount; ++i)
        List1[size_t(i)]->setGeometry(whole((3.5 * i + 5.5) * u), whole(11.6 * v), whole(3.5 * u), whole(6.4 * v));
    List1[LabelTable]->setGeometry(whole(3 * u), whole(11.6 * v), whole(2.5 * u), whole(6.4 * v));
    for (QListWidget *table : List1)
        table->show();
    fitRows();

    QPainter p(&image_);
    QRect grid;
    for (const QRect &line : T::gridLines(units_)) {
        p.fillRect(line, Qt::black);
        grid |= line;
    }
    p.end();
    shownLater_ += grid;
    DrawAxisLabels();
}

// The signs and the unit stand half a row from the numbers above and below them; where a
// line of the font is taller than half a row they would touch those numbers, so they move
// left out of the numbers' column, ending a blank before it.
double FrmTrace::labelLeft(const T::Label &label, const QFontMetrics &metrics) const
{
    const bool valueColumn = label.x < 3.0;
    const bool betweenRows = std::abs(label.y - std::floor(label.y) - 0.7) < 1e-6;
    if (!valueColumn || !betweenRows || metrics.height() <= units_.v / 2.0)
        return label.x * units_.u;
    const double numbers = NumberColumn * units_.u;
    return std::max(0.0, numbers - metrics.horizontalAdvance(label.text) - metrics.horizontalAdvance(u' '));
}

void FrmTrace::DrawAxisLabels()
{
    posScale_ = T::posScaleOf(data_->PosFullScale);
    velScale_ = T::velScaleOf(data_->VelFullScale);
    data_->Period = float(std::floor(double(data_->Period) + 0.5));
    const T::TraceKind kind = T::kindOf(ShownAddress);
    fullScaleRaw_ = T::fullScaleRaw(kind, posScale_, velScale_);

    // The labels of each drawing replace those of the one before (another kind, another
    // time scale) and leave the traces under them as they are; the same labels at the same
    // place stay as they are drawn.
    std::vector<T::Label> labels = T::axisLabels(kind, data_->Period, posScale_, velScale_, *messages_);
    const QFont &font = fonts_->FontSmall;
    if (labels == shownLabels_.labels && font == shownLabels_.font && units_.u == shownLabels_.units.u &&
        units_.v == shownLabels_.units.v)
        return;
    labels_.fill(Qt::transparent);
    QPainter p(&labels_);
    p.setPen(Qt::black);
    p.setFont(font);
    const QFontMetrics metrics = p.fontMetrics();
    QRegion place;
    for (const T::Label &label : labels) {
        const QPointF at(labelLeft(label, metrics), label.y * units_.v + metrics.ascent());
        p.drawText(at, label.text);
        place += metrics.boundingRect(label.text).translated(at.toPoint()).adjusted(-2, -2, 2, 2);
    }
    shownLater_ += shownLabels_.place + place;
    shownLabels_ = {std::move(labels), font, units_, place};
}

// One line segment of a drawing. Its painter stays open while the drawing runs; the screen
// shows what is drawn (the grid and labels of its start too) at most once per display
// frame, and at the drawing's end: a file read's end for the channels it replays.
void FrmTrace::drawSample(int channel, QPointF to)
{
    QPointF a = pen_, b = to;
    pen_ = to;
    const QRectF bounds = QRectF(image_.rect()).adjusted(-4, -4, 4, 4);
    if (!clipSegment(a, b, bounds))
        return;
    if (!linePainter_) {
        linePainter_ = std::make_unique<QPainter>(&image_);
        linePainter_->setPen(QPen(ChannelColours[channel], 0));
    }
    linePainter_->drawLine(a, b);
    dirty_ |= QRectF(a, b).normalized().toAlignedRect().adjusted(-1, -1, 2, 2);
    if (!sinceShown_.isValid() || sinceShown_.elapsed() >= FrameMs)
        showDrawn();
}

void FrmTrace::showDrawn()
{
    linePainter_.reset();
    shownLater_ += dirty_;
    if (!shownLater_.isEmpty())
        canvas_->update(shownLater_);
    dirty_ = QRect();
    shownLater_ = QRegion();
    sinceShown_.start();
}

std::optional<QString> FrmTrace::sampleText(bool live, int channel, int i, double &sample0)
{
    if (!live)
        return data_->Trace[size_t(channel)][size_t(i)];
    const std::optional<int32_t> word = link_->readLiveSample(i);
    if (!word)
        return std::nullopt;
    if (i == 0)
        sample0 = *word;
    return T::hex8(*word);
}

// Draws one channel: a replay of its stored samples (PaintMode its letter), or a live read
// (PaintMode "DirectTrace", the command tool), which alone stores what it draws.
void FrmTrace::Form_Paint()
{
    if (drawing_)
        return;
    const int ch = channelIndex(Channel);
    const bool live = PaintMode == u"DirectTrace";
    if (live) {
        LiveSetup setup;
        if (!link_ || !link_->readLiveSetup(setup))
            return;
        ShownAddress = setup.address;
        ShownDivider = setup.divider;
        SnapshotText = setup.snapshot;
    } else {
        ShownAddress = data_->Setup[size_t(ch)].address;
        ShownDivider = data_->Setup[size_t(ch)].divider;
    }
    const T::TraceKind kind = T::kindOf(ShownAddress);
    DividerN = T::HexPairToByte(ShownDivider.right(2));
    data_->Period = T::DivisionTime(DividerN, ShownAddress);
    StepMs = data_->Period / 25 * 0.5f;
    SamplesLeft = T::sampleCounter(kind);
    LayoutTraceScreen();
    pen_ = QPointF(3.0 * units_.u, 6.5 * units_.v);
    data_->Setup[size_t(ch)] = {ShownAddress, ShownDivider};
    for (int row = 1; row <= 5; ++row)
        List1[size_t(ch)]->item(row)->setText(SnapshotText[size_t(row - 1)]);

    SampleTime = 0;
    int i = 0;
    double sample0 = 0;
    QPointer<FrmTrace> self(this);
    const std::shared_ptr<void> busy = link_ ? link_->holdBusy() : nullptr;
    setDrawing(true);
    try {
        while (--SamplesLeft >= 1) {
            const std::optional<QString> text = sampleText(live, ch, i, sample0);
            if (!self)
                return;
            if (!text || *text == T::noData())
                break;
            double value = T::sampleValue(*text, kind);
            if (live && kind == T::TraceKind::Position)
                value -= sample0;
            if (data_->Period == 0)
                data_->Period = 25;
            const QPointF to(T::sampleX(SampleTime, data_->Period, units_), T::sampleY(value, fullScaleRaw_, units_));
            if (live)
                data_->Trace[size_t(ch)][size_t(i)] = T::hex8(value);
            drawSample(ch, to);
            Option1[size_t(ch)]->setChecked(true);
            SampleTime += kind == T::TraceKind::Position ? 2 * StepMs : StepMs;
            ++i;
            platform::doEvents();
            if (!self)
                return;
        }
    } catch (const platform::RuntimeError &error) {
        showPaintError(error.number());
        if (!self)
            return;
    }
    if (replaying_)
        linePainter_.reset();
    else
        showDrawn();
    if (live)
        data_->Trace[size_t(ch)][size_t(i)] = T::noData();
    SamplesLeft = 0;
    setDrawing(false);
}

void FrmTrace::showPaintError(int number)
{
    const TextRange &m = *messages_;
    switch (number) {
    case platform::ErrOverflow:
        platform::msgBox(m[Id::DataError], platform::vbExclamation, m[Id::DataErrorTitle]);
        break;
    case 52: platform::msgBox(m[Id::BadFile], platform::vbExclamation, m[Id::BadFileTitle]); break;
    case platform::ErrInputPastEnd:
        platform::msgBox(m[Id::PastEnd], platform::vbExclamation, m[Id::PastEndTitle]);
        break;
    default: platform::msgBox(QStringLiteral("Err = %1").arg(number), platform::vbExclamation, m[Id::OtherErrorTitle]);
    }
}

// ---- Trace files --------------------------------------------------------------------

// Reads the whole file first: a file that is no trace file changes nothing. Then every
// channel with data is replayed in the order R, G, B.
void FrmTrace::ReadTraceFile(const QString &path)
{
    if (drawing_)
        return;
    QPointer<FrmTrace> self(this);
    if (link_)
        link_->fileReadChanged(true);
    readAborted_ = false;
    platform::FileReadError openError;
    const std::optional<T::TraceFileData> file = T::readTraceFile(path, &openError);
    if (!file) {
        showUnreadable(path, openError);
    } else {
        std::array<bool, T::ChannelCount> withData {};
        for (size_t c = 0; c < T::ChannelCount; ++c) {
            T::SampleArray &array = data_->Trace[c];
            array.fill(T::noData());
            std::copy(file->samples[c].begin(), file->samples[c].end(), array.begin());
            withData[c] = array[0] != T::noData();
            data_->Setup[c] = file->setup[c];
            if (withData[c])
                for (int row = 0; row < T::TableRows; ++row)
                    List1[c]->item(row)->setText(file->cells[c][size_t(row)]);
        }
        // A file cut short, or with a damaged sample line: what it holds before that is
        // drawn, after the message.
        if (!file->missingSamples.isEmpty())
            showUnreadable(path, {0, file->missingSamples});
        if (!replayChannels(withData))
            return;  // the window has gone
    }
    if (self && link_)
        link_->fileReadChanged(false);
}

// "Trace data can't be read ."; a file that is there and cannot be read (no regular file,
// no permission), holds no trace or lacks samples is named, with the reason.
void FrmTrace::showUnreadable(const QString &path, const platform::FileReadError &error)
{
    QString text = messages()[Id::CannotRead];
    if (error.number == 0 || error.number == platform::ErrPathFileAccess || error.number == platform::ErrDeviceIO)
        text += QStringLiteral("\n\n") + platform::readFailureText(path, error);
    platform::msgBox(text, platform::vbExclamation, messages()[Id::CannotReadTitle]);
}

bool FrmTrace::replayChannels(const std::array<bool, T::ChannelCount> &withData)
{
    QPointer<FrmTrace> self(this);
    replaying_ = true;
    for (int c = 0; c < T::ChannelCount; ++c) {
        if (!withData[size_t(c)])
            continue;
        if (readAborted_)
            break;
        Channel = PaintMode = QString(QChar(ChannelLetters[c]));
        StopFlag = 1;
        for (int row = 1; row <= 5; ++row)
            SnapshotText[size_t(row - 1)] = List1[size_t(c)]->item(row)->text();
        Form_Paint();
        if (!self)
            return false;
        StopFlag = 0;
    }
    replaying_ = false;
    showDrawn();
    enableFileCommands(!drawing_);
    return true;
}

void FrmTrace::WriteTraceFile(const QString &path)
{
    T::TraceFileData file;
    for (size_t c = 0; c < T::ChannelCount; ++c) {
        for (int row = 0; row < T::TableRows; ++row)
            file.cells[c][size_t(row)] = List1[c]->item(row)->text();
        file.setup[c] = data_->Setup[c];
        file.samples[c].assign(data_->Trace[c].begin(), data_->Trace[c].begin() + T::SampleLines);
    }
    if (!writeAllTheSame(file, messages()))
        return;
    QString error;
    if (!T::writeTraceFile(path, file, QDateTime::currentDateTime(), &error))
        platform::msgBox(
            platform::messageText("The trace file was not written: %1\n%2").arg(platform::visibleText(path), error),
            platform::vbExclamation, messages()[Id::ErrorTitle]);
}

}  // namespace common::ui
