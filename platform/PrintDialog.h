#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <memory>

class QImage;
class QPrinter;

namespace platform {

// One printed page to draw on. Coordinates are points (1/72 inch) from the top-left corner of the printable
// area, whatever the printer's resolution. The page goes to the printer when this object is destroyed.
class PrintPage {
public:
    explicit PrintPage(std::unique_ptr<QPrinter> printer);
    ~PrintPage();
    PrintPage(const PrintPage&) = delete;
    PrintPage& operator=(const PrintPage&) = delete;

    // The picture whole, at its own size (one pixel per point), its top-left corner at the point;
    // nothing for no picture.
    void drawPicture(const QImage* picture, QPointF at);
    void setTextColor(const QColor& color);
    void setFont(const QString& family, int points);
    // The text without any wrapping; each CR starts a new line. The point is the baseline of the first line.
    void drawString(const QString& text, QPointF at);

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
};

// The print dialog: the page to draw on, or nothing when the user cancelled.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    virtual std::unique_ptr<PrintPage> run() = 0;
};

// Shows the platform's print dialog with its default page set-up and no parent window.
std::unique_ptr<PrintPage> showPrintDialog();

// Replaces the real dialog (tests print to a file or cancel); nullptr restores the real one.
void installPrintDialog(PrintDialog* dialog);

}  // namespace platform
