// How the windows look on the displays students have: a dark desktop theme and scaled displays. CTest runs
// this at the scale factors 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR); every test works at the scale it is given.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "help/About.h"
#include "help/LinkLabel.h"
#include "help/wHelp.h"
#include "platform/Controls.h"
#include "platform/SystemInfo.h"
#include "results/EndGame.h"
#include "results/wResults2.h"
#include "round/MainGame.h"
#include "setup/wDrillParam.h"
#include "setup/wPreferences.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// The palette Qt's gtk3 platform theme gives under GTK's Adwaita dark theme.
QPalette adwaitaDark() {
    const QColor text(0xf0, 0xf0, 0xf0), window(0x32, 0x32, 0x32);
    QPalette dark(text, window, QColor(0x4b, 0x4b, 0x4b), QColor(0x21, 0x21, 0x21), QColor(0x26, 0x26, 0x26),
                  text, QColor(0x4b, 0x4b, 0x4b), QColor(0x24, 0x24, 0x24), window);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x82, 0x82, 0x82));
    dark.setColor(QPalette::Disabled, QPalette::Base, window);
    return dark;
}

// The relative luminance and contrast ratio of the accessibility guidelines for web content.
double luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The window as the screen shows it, in device pixels.
QImage rendered(QWidget* window) {
    QApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a control's rectangle (in its own coordinates) lies in the rendered window, in device pixels.
QRect onScreen(const QWidget* control, QRect area, const QImage& image) {
    const QPoint at = control->mapTo(control->window(), area.topLeft());
    const qreal ratio = image.devicePixelRatio();
    return QRectF(QPointF(at) * ratio, QSizeF(area.size()) * ratio).toAlignedRect() & image.rect();
}

// What a text control shows its text on, and the pixel of the text that stands out most from it.
struct TextLook {
    QRgb background = 0;
    QRgb ink = 0;
    int inkPixels = 0;  // pixels that stand out from the background by at least 3 to 1
};

TextLook lookOf(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    TextLook look;
    look.background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    look.ink = look.background;
    for (const auto& [colour, count] : counts) {
        if (contrast(colour, look.background) > contrast(look.ink, look.background)) look.ink = colour;
        if (contrast(colour, look.background) >= 3) look.inkPixels += count;
    }
    return look;
}

// The part of a text control that holds its text, in the control's own coordinates; empty when it shows none.
QRect textArea(QWidget* control) {
    const QFontMetrics metrics(control->font());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty()) return {};
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(label->contentsRect(), flags, label->text());
    }
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QCheckBox*>(button))
            return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        if (qobject_cast<QRadioButton*>(button))
            return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        return metrics.boundingRect(button->rect(), Qt::AlignCenter, button->text());
    }
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return field->text().isEmpty() ? QRect() : field->contentsRect().adjusted(2, 2, -2, -2);
    if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
        const QWidget* viewport = area->viewport();
        return QRect(viewport->pos(), viewport->size()).adjusted(4, 4, -4, -4);
    }
    return {};
}

// Each window in a state worth looking at; the timers are stopped so that nothing moves while it is drawn.
using WindowMaker = std::function<platform::Window*()>;

void stopTimers(QWidget* window) {
    for (QTimer* timer : window->findChildren<QTimer*>()) timer->stop();
}

MainGame* openRound() {
    MainGame* round = MainGame::instance();
    stopTimers(round);
    round->Timer2_Action();  // the first deal
    return round;
}

const std::map<QString, WindowMaker>& windows() {
    static const std::map<QString, WindowMaker> makers{
        {"set-up", [] { return wDrillParam::instance(); }},
        {"preferences", [] { return wPreferences::instance(); }},
        {"About", [] { return About::instance(); }},
        {"help", [] { return wHelp::instance(); }},
        {"round", [] { return openRound(); }},
        {"round, after a miss",
         [] {
             MainGame* round = openRound();
             const QList<QRadioButton*> answers{round->RadioButton1(), round->RadioButton2(),
                                                round->RadioButton3(), round->RadioButton4()};
             answers[round->iCorrectAnswerIs % 4]->setChecked(true);
             round->PushButton1_Action();
             stopTimers(round);
             round->Timer3_Action();  // the correct answer in red
             return round;
         }},
        {"results",
         [] {
             mGlobals::sIncorrectListing = QStringLiteral("Treble Clef: E\rBass Clef: G\r");
             mGlobals::iScore = 8;
             wResults2* results = wResults2::instance();
             results->EditField1()->setText(QStringLiteral("Ann"));
             return results;
         }},
        {"certificate",
         [] {
             mGlobals::iScore = mGlobals::iTotalQuestions;
             EndGame* certificate = EndGame::instance();
             certificate->EditField1()->setText(QStringLiteral("Ann"));
             return certificate;
         }},
    };
    return makers;
}

platform::Window* open(const QString& name) {
    platform::Window* window = windows().at(name)();
    stopTimers(window);
    return window;
}

// The controls whose text colour the layouts give, and which keep it in any theme.
bool hasColourOfItsOwn(const QWidget* control) {
    if (qobject_cast<const LinkLabel*>(control)) return true;
    const MainGame* round = MainGame::openInstance();
    return round && control == round->StaticText5();
}

// The text controls of a window that are on show.
QList<QWidget*> visibleTextControls(platform::Window* window) {
    QList<QWidget*> controls;
    QWidget* content = window->content();
    for (QWidget* control : content->findChildren<QWidget*>()) {
        const QRect text = textArea(control);
        if (control->isVisibleTo(window) && !text.isEmpty() &&
            QRect(control->mapTo(content, text.topLeft()), text.size()).intersects(content->rect()))
            controls.append(control);
    }
    return controls;
}

QString describe(const QWidget* control) {
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    if (auto* label = qobject_cast<const QLabel*>(control)) return name + " \"" + label->text() + "\"";
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return name + " \"" + button->text() + "\"";
    if (auto* box = qobject_cast<const QGroupBox*>(control)) return name + " \"" + box->title() + "\"";
    return name;
}

// The rows of a staff: runs of rows that are dark across most of the picture.
struct Band {
    int top;
    int bottom;
};

QList<Band> staffLines(const QImage& card) {
    QList<Band> lines;
    for (int y = 0; y < card.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < card.width(); ++x) dark += qGray(card.pixel(x, y)) < 128;
        if (dark * 2 < card.width()) continue;
        if (!lines.isEmpty() && lines.last().bottom == y - 1)
            lines.last().bottom = y;
        else
            lines.append({y, y});
    }
    return lines;
}

// A column of the picture that crosses the staff lines and nothing else, away from anything else.
int clearColumn(const QImage& card, const QList<Band>& lines) {
    const auto clear = [&](int x) {
        for (int y = 0; y < card.height(); ++y) {
            const bool onLine = std::any_of(lines.begin(), lines.end(), [y](const Band& line) {
                return y >= line.top - 2 && y <= line.bottom + 2;
            });
            if (!onLine && qGray(card.pixel(x, y)) <= 240) return false;
        }
        return qGray(card.pixel(x, lines.first().top)) < 128;
    };
    constexpr int kMargin = 4;
    for (int x = card.width() - 1 - kMargin; x >= kMargin; --x) {
        bool all = true;
        for (int near = x - kMargin; near <= x + kMargin && all; ++near) all = clear(near);
        if (all) return x;
    }
    return -1;
}

// The device pixels of the rendered window that a control covers, whole or in part.
QRect coveredPixels(const QImage& image, const QWidget* control) {
    const qreal ratio = image.devicePixelRatio();
    const QPointF at = QPointF(control->mapTo(control->window(), QPoint())) * ratio;
    return QRect(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))),
                 QPoint(int(std::ceil(at.x() + control->width() * ratio)) - 1,
                        int(std::ceil(at.y() + control->height() * ratio)) - 1));
}

// The sides of a text area on which the rendered window shows no frame line: along each edge, the
// outermost three device pixels (the first one partly covered) hold a pixel darker than the area's white.
QString missingFrameSides(const QImage& image, const QWidget* area) {
    const QRect covered = coveredPixels(image, area);
    const int left = covered.left(), top = covered.top(), right = covered.right(), bottom = covered.bottom();
    QStringList missing;
    const auto lineAlong = [&](const char* side, bool across, int fixed, int inward) {
        const int from = across ? left : top, to = across ? right : bottom;
        int lineless = 0;
        for (int along = from + (to - from) / 10; along <= to - (to - from) / 10; ++along) {
            bool line = false;
            for (int depth = 0; depth < 3; ++depth) {
                const int other = fixed + depth * inward;
                line |= qGray(across ? image.pixel(along, other) : image.pixel(other, along)) < 230;
            }
            lineless += !line;
        }
        if (lineless > 0) missing.append(QStringLiteral("%1: no frame at %2 places").arg(side).arg(lineless));
    };
    lineAlong("top", true, top, 1);
    lineAlong("bottom", true, bottom, -1);
    lineAlong("left", false, left, 1);
    lineAlong("right", false, right, -1);
    return missing.join(QStringLiteral(", "));
}

// How a text area's frame differs from one drawn evenly: every side's line is as many device pixels wide as
// every other's, and the right line runs right beside the scroll bar, and the bottom line right below it,
// with no white between them. A line is a run of pixels of the frame's colour (the most common colour darker
// than the area's white along the edges) that starts within the outermost few device pixels; its width is the
// one most often read across it (text that comes down to the line may share the frame's colour here and
// there). Beside the scroll bar, the middle half of its height (and below it, of its width) is read, away
// from its buttons' edges.
QString unevenFrame(const QImage& image, const QPlainTextEdit* area) {
    const qreal ratio = image.devicePixelRatio();
    const QRect covered = coveredPixels(image, area);
    const int depth = int(std::ceil(ratio)) + 1;  // a line starts within this many pixels of the edge
    struct Side {
        const char* name;
        bool across;  // the line runs across the picture (top, bottom)
        int fixed;    // the outermost row or column
        int inward;
    };
    const Side sides[]{{"left", false, covered.left(), 1},
                       {"top", true, covered.top(), 1},
                       {"right", false, covered.right(), -1},
                       {"bottom", true, covered.bottom(), -1}};
    const auto pixel = [&image](const Side& side, int along, int in) {
        const int other = side.fixed + in * side.inward;
        return side.across ? image.pixel(along, other) : image.pixel(other, along);
    };
    const auto middle = [](int from, int to) {
        return std::pair(from + (to - from) / 10, to - (to - from) / 10);
    };
    const auto alongOf = [&](const Side& side) {
        return side.across ? middle(covered.left(), covered.right())
                           : middle(covered.top(), covered.bottom());
    };
    std::map<QRgb, int> dark;
    for (const Side& side : sides) {
        const auto [from, to] = alongOf(side);
        for (int along = from; along <= to; ++along)
            for (int in = 0; in < depth; ++in)
                if (qGray(pixel(side, along, in)) < 230) ++dark[pixel(side, along, in)];
    }
    if (dark.empty()) return QStringLiteral("no frame at all");
    const QRgb frame = std::max_element(dark.begin(), dark.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                       })->first;
    // Across the line at one place: its width, and the first pixel inside it.
    const auto lineAt = [&](const Side& side, int along) {
        int in = 0;
        while (in < depth && pixel(side, along, in) != frame) ++in;
        const int start = in;
        while (in < 2 * depth && pixel(side, along, in) == frame) ++in;
        return std::pair(in - start, pixel(side, along, in));
    };
    QStringList faults;
    std::map<int, QStringList> sidesOfWidth;
    for (const Side& side : sides) {
        const auto [from, to] = alongOf(side);
        std::map<int, int> widths;  // how often each width is read along the side
        for (int along = from; along <= to; ++along) ++widths[lineAt(side, along).first];
        const int width = std::max_element(widths.begin(), widths.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        sidesOfWidth[width].append(QLatin1String(side.name));
    }
    if (sidesOfWidth.size() > 1) {
        QStringList shown;
        for (const auto& [width, names] : sidesOfWidth)
            shown.append(QStringLiteral("%1 px on %2").arg(width).arg(names.join(QLatin1Char('/'))));
        faults.append(QStringLiteral("the frame's lines are not one width: ") +
                      shown.join(QStringLiteral(", ")));
    }
    const QScrollBar* bar = area->verticalScrollBar();
    const QRect beside = coveredPixels(image, bar);
    const auto gapsAlong = [&](const Side& side, int from, int to) {
        int gaps = 0;
        for (int along = from + (to - from) / 4; along <= to - (to - from) / 4; ++along)
            gaps += lineAt(side, along).second == qRgb(255, 255, 255);
        if (gaps > 0)
            faults.append(QStringLiteral("white between the scroll bar and the %1 line at %2 places")
                              .arg(QLatin1String(side.name))
                              .arg(gaps));
    };
    gapsAlong(sides[2], beside.top(), beside.bottom());
    gapsAlong(sides[3], beside.left(), beside.right());
    return faults.join(QStringLiteral("; "));
}

// Everything that keeps a text area's frame from showing whole and even; empty when nothing does.
QString frameFaults(const QImage& image, const QPlainTextEdit* area) {
    QStringList faults{missingFrameSides(image, area), unevenFrame(image, area)};
    faults.removeAll(QString());
    return faults.join(QStringLiteral("; "));
}

}  // namespace

class DisplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textsStayReadableUnderADarkTheme_data();
    void textsStayReadableUnderADarkTheme();
    void picturesAreShownAsTheyAreAtScaleOne_data();
    void picturesAreShownAsTheyAreAtScaleOne();
    void staffLinesKeepOneThickness_data();
    void staffLinesKeepOneThickness();
    void iconIsDrawnAtTheDisplaysPixels_data();
    void iconIsDrawnAtTheDisplaysPixels();
    void textAreaFramesStayVisible_data();
    void textAreaFramesStayVisible();
    void textAreaFrameShowsWhereverTheAreaStands();

private:
    // Back to a fresh program with all its files and the drill state as a round of ten leaves it.
    void freshProgram();
    qreal scale() const { return qApp->devicePixelRatio(); }
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<RecordingMessageBox> messages_;
    QPalette lightPalette_;
};

void DisplayTest::initTestCase() {
    lightPalette_ = QApplication::palette();
    qInfo("device pixel ratio %g", scale());
}

void DisplayTest::init() {
    freshProgram();
}

void DisplayTest::freshProgram() {
    resetProgramState();
    folder_ = std::make_unique<ProgramFolder>();
    folder_->copyAllRealResources();
    messages_ = std::make_unique<RecordingMessageBox>();
    platform::setNowForTesting(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    using namespace mGlobals;
    sTheFont = QStringLiteral("Arial");
    iTheFontSize = 12;
    bKeySignature = bSymbols = bTrebleClef = bBassClef = bSolfege = bIsTimerOn = true;
    iFlipShuffle = 1;
    iTotalQuestions = iQuestionsRemaining = 10;
    iQuestionNumber = 1;
    bAlreadyAsked[0] = true;
}

void DisplayTest::cleanup() {
    resetProgramState();
    QApplication::setPalette(lightPalette_);
    platform::setNowForTesting(std::nullopt);
    messages_.reset();
    folder_.reset();
}

void DisplayTest::textsStayReadableUnderADarkTheme_data() {
    QTest::addColumn<QString>("window");
    for (const auto& [name, maker] : windows()) QTest::newRow(qPrintable(name)) << name;
}

// Under a dark theme every text on show reads as well as black on white: enabled texts stand out from what is
// drawn behind them by at least 4.5 to 1, the texts whose colours the layouts give show exactly those
// colours, and a disabled control is drawn exactly as a light theme draws it.
void DisplayTest::textsStayReadableUnderADarkTheme() {
    QFETCH(QString, window);
    const auto look = [&](const QPalette& palette) {
        QApplication::setPalette(palette);
        platform::Window* shown = open(window);
        const QImage image = rendered(shown);
        std::map<QString, QRect> places;
        for (QWidget* control : visibleTextControls(shown))
            places[describe(control)] = onScreen(control, textArea(control), image);
        freshProgram();
        return std::pair(image, places);
    };
    const auto [light, lightPlaces] = look(lightPalette_);
    QApplication::setPalette(adwaitaDark());
    platform::Window* shown = open(window);
    const QImage dark = rendered(shown);
    const QList<QWidget*> controls = visibleTextControls(shown);
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        const QString name = describe(control);
        const QRect area = onScreen(control, textArea(control), dark);
        QVERIFY2(!area.isEmpty(), qPrintable(name));
        const TextLook seen = lookOf(dark, area);
        const double ratio = contrast(seen.ink, seen.background);
        qInfo("%s: text %s on %s, contrast %.2f", qPrintable(name), qPrintable(QColor(seen.ink).name()),
              qPrintable(QColor(seen.background).name()), ratio);
        if (!control->isEnabled() && qobject_cast<QPushButton*>(control)) {
            continue;  // push buttons may follow the theme, and disabled ones are dimmed as it dims them
        } else if (!control->isEnabled()) {
            QVERIFY2(lightPlaces.count(name) == 1, qPrintable(name + " is not shown in a light theme"));
            QCOMPARE(lightPlaces.at(name), area);
            QVERIFY2(light.copy(area) == dark.copy(area),
                     qPrintable(name + " is not dimmed as in a light theme"));
        } else if (hasColourOfItsOwn(control)) {
            QCOMPARE(QColor(seen.ink), control->palette().color(QPalette::WindowText));
            QCOMPARE(QColor(seen.background), QColor(Qt::white));
        } else {
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: contrast %2").arg(name).arg(ratio)));
        }
        if (control->isEnabled()) QVERIFY2(seen.inkPixels >= 4, qPrintable(name + " shows next to no text"));
    }
}

void DisplayTest::picturesAreShownAsTheyAreAtScaleOne_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("card") << "round";
    QTest::newRow("help icon") << "help";
}

// Without scaling, a picture's pixels reach the screen untouched.
void DisplayTest::picturesAreShownAsTheyAreAtScaleOne() {
    if (scale() != 1) QSKIP("only an unscaled display shows pictures pixel for pixel");
    QFETCH(QString, window);
    platform::Window* shown = open(window);
    platform::Canvas* view = window == QLatin1String("round") ? MainGame::openInstance()->Canvas1()
                                                              : wHelp::openInstance()->Canvas1();
    QVERIFY(view->backdrop());
    const QImage image = rendered(shown);
    const QImage picture = view->backdrop()->convertToFormat(QImage::Format_RGB32);
    const QRect area = onScreen(view, picture.rect() & view->rect(), image);
    QCOMPARE(image.copy(area), picture.copy(QRect(QPoint(), area.size())));
}

void DisplayTest::staffLinesKeepOneThickness_data() {
    QTest::addColumn<int>("card");
    QTest::newRow("grand staff, key signature (card 1)") << 1;
    QTest::newRow("treble staff (card 30)") << 30;
}

// Each line of a staff is as thick as every other, within one device pixel, at any scale.
void DisplayTest::staffLinesKeepOneThickness() {
    QFETCH(int, card);
    const QImage* picture = ResourceCatalogue::cardPicture(card);
    QVERIFY(picture);
    const QList<Band> lines = staffLines(*picture);
    QVERIFY2(lines.size() == 5 || lines.size() == 10, qPrintable(QString::number(lines.size())));
    const int column = clearColumn(*picture, lines);
    QVERIFY(column >= 0);

    MainGame* round = openRound();
    mGlobals::p = picture;  // the card the window shows again whenever it comes to the front
    round->Canvas1()->setBackdrop(picture);
    const QImage image = rendered(round);
    const qreal ratio = image.devicePixelRatio();
    const QPoint canvas = round->Canvas1()->mapTo(round, QPoint());
    const int x = int((canvas.x() + column + 0.5) * ratio);
    QList<int> thickness;
    for (const Band& line : lines) {
        int dark = 0;
        for (int y = int((canvas.y() + line.top - 2) * ratio);
             y < int((canvas.y() + line.bottom + 3) * ratio); ++y)
            dark += qGray(image.pixel(x, y)) < 128;
        thickness.append(dark);
    }
    QString shown;
    for (int t : thickness) shown += QString::number(t) + QLatin1Char(' ');
    qInfo("card %d at %g: staff lines %s device pixels thick", card, ratio, qPrintable(shown));
    for (qsizetype i = 0; i < thickness.size(); i += 5) {
        const auto [thinnest, thickest] =
            std::minmax_element(thickness.begin() + i, thickness.begin() + i + 5);
        QVERIFY2(*thickest - *thinnest <= 1, qPrintable(shown));
        QVERIFY(*thinnest >= 1);
    }
}

void DisplayTest::iconIsDrawnAtTheDisplaysPixels_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("bare");  // nothing lies over the icon, so the screen shows it alone
    QTest::newRow("help") << "help" << true;
    QTest::newRow("About") << "About" << false;
}

// The icon is resized, without smoothing, to its canvas's size in device pixels and drawn one for one: at 2
// it is no picture of the canvas's size doubled into 2 x 2 blocks.
void DisplayTest::iconIsDrawnAtTheDisplaysPixels() {
    QFETCH(QString, window);
    QFETCH(bool, bare);
    platform::Window* shown = open(window);
    auto* canvas = shown->content()->findChild<platform::Canvas*>(QStringLiteral("Canvas1"));
    QVERIFY(canvas && canvas->backdrop());
    const QImage image = rendered(shown);
    const qreal ratio = image.devicePixelRatio();
    const QImage* icon = QuivelIcon512x512();
    QVERIFY(icon);
    QImage expected = icon->scaled(canvas->size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(canvas->backdrop()->size(), expected.size());
    QCOMPARE(canvas->backdrop()->devicePixelRatio(), ratio);
    // Where the canvas begins part way into a device pixel, the screen cannot show the icon exactly.
    if (!bare || ratio != std::floor(ratio)) return;
    const QRect area = onScreen(canvas, canvas->rect(), image);
    QCOMPARE(image.copy(area), expected.convertToFormat(QImage::Format_RGB32));
    if (ratio == 2) {
        int mixedBlocks = 0;
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 2) {
                const QRgb corner = image.pixel(x, y);
                mixedBlocks += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                               image.pixel(x + 1, y + 1) != corner;
            }
        QVERIFY2(mixedBlocks > 0, "the icon is made of 2 x 2 blocks");
    }
}

void DisplayTest::textAreaFramesStayVisible_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("missed-card list") << "results";
    QTest::newRow("help text") << "help";
}

// A text area's frame shows on all four sides at any scale, evenly: a line of pixels darker than the area's
// white runs along each edge, on the area's outermost device pixels (whole or partly covered), each line as
// wide as the others, with no white between the scroll bar and the lines beside and below it.
void DisplayTest::textAreaFramesStayVisible() {
    QFETCH(QString, window);
    platform::Window* shown = open(window);
    const QList<QPlainTextEdit*> areas = shown->content()->findChildren<QPlainTextEdit*>();
    QCOMPARE(areas.size(), 1);
    const QString faults = frameFaults(rendered(shown), areas.first());
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// The frame is drawn on the device pixels the area covers, evenly, wherever it stands and whatever its size:
// a seeded sequence of places, checked after every move. The seed is fixed, so that every run checks the same
// places; TONARIC_TEST_SEED gives another, and the seed is printed with the places of a failure.
void DisplayTest::textAreaFrameShowsWhereverTheAreaStands() {
    constexpr quint32 kSeed = 20261214;
    quint32 seed = kSeed;
    if (qEnvironmentVariableIsSet("TONARIC_TEST_SEED")) {
        bool ok = false;
        seed = qEnvironmentVariable("TONARIC_TEST_SEED").toUInt(&ok);
        QVERIFY2(ok, "TONARIC_TEST_SEED is not a whole number");
    }
    qInfo("places from the seed %u", seed);
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    auto* window = new platform::Window(platform::Window::Layout{QStringLiteral("Frames"), QSize(420, 320)});
    QPlainTextEdit* area = platform::makeReadOnlyTextArea(window->content(), {0, 0, 100, 100});
    area->setPlainText(QStringLiteral("Items Answered Incorrectly:"));
    window->Show();
    QStringList steps;
    for (int step = 0; step < 60; ++step) {
        const QRect place(between(0, 150), between(0, 150), between(40, 260), between(30, 160));
        steps.append(QStringLiteral("%1,%2 %3x%4")
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height()));
        platform::place(area, place.x(), place.y(), place.width(), place.height());
        const QString faults = frameFaults(rendered(window), area);
        if (!faults.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1 at scale %2, after the places %3: %4")
                                 .arg(seed)
                                 .arg(scale())
                                 .arg(steps.join(QStringLiteral("; ")), faults)));
    }
}

int main(int argc, char* argv[]) {
    return runTests<DisplayTest>(argc, argv);
}

#include "tst_display.moc"
