#include "platform/PrintDialog.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {
namespace {

class RealPrintDialog final : public PrintDialog {
public:
    std::unique_ptr<PrintPage> run() override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), nullptr);
        if (dialog.exec() != QDialog::Accepted) return nullptr;
        return std::make_unique<PrintPage>(std::move(printer));
    }
};

PrintDialog*& installed() {
    static PrintDialog* dialog = nullptr;
    return dialog;
}

}  // namespace

PrintPage::PrintPage(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), painter_(printer_.get()) {
    // The painter starts at the printable area's top-left corner in device pixels; one point is
    // resolution / 72 of them.
    const qreal pixelsPerPoint = printer_->resolution() / 72.0;
    painter_.scale(pixelsPerPoint, pixelsPerPoint);
}

PrintPage::~PrintPage() {
    painter_.end();
}

void PrintPage::drawPicture(const QImage* picture, QPointF at) {
    if (picture && !picture->isNull()) painter_.drawImage(QRectF(at, QSizeF(picture->size())), *picture);
}

void PrintPage::setTextColor(const QColor& color) {
    painter_.setPen(color);
}

void PrintPage::setFont(const QString& family, int points) {
    // Under the scale above one painter unit is one point, so the pixel size is the size in points.
    QFont font(family);
    font.setPixelSize(points);
    painter_.setFont(font);
}

void PrintPage::drawString(const QString& text, QPointF at) {
    const qreal lineHeight = QFontMetricsF(painter_.font(), printer_.get()).lineSpacing();
    QPointF baseline = at;
    for (const QString& line : text.split(u'\r')) {
        if (!line.isEmpty()) painter_.drawText(baseline, line);
        baseline.ry() += lineHeight;
    }
}

std::unique_ptr<PrintPage> showPrintDialog() {
    if (PrintDialog* dialog = installed()) return dialog->run();
    RealPrintDialog real;
    return real.run();
}

void installPrintDialog(PrintDialog* dialog) {
    installed() = dialog;
}

}  // namespace platform
