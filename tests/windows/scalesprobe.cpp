// Runs the program as its main() does and, once the main window is up, shows
// its ten windows one after another, checking each as the program sees it:
// at its designed size where the screen's work area holds the design (only
// taller where its text is wider than designed and wraps), and
// otherwise inside that area, its scroll bars beside the controls rather
// than over them, no sideways scrolling where the area could hold the width,
// and no label wider than its view or cut.
//   scalesprobe <folder>
// Writes its verdicts to <folder>/report.txt, a "PASS: " or "FAIL: " line
// each. While a window is shown it writes <folder>/shown.txt,
//   <number>\t<title>\t<view x> <view y> <view width> <view height>\t<part>
// the view in device pixels of the window, the part "start", or "end" once
// a window that scrolls is scrolled to its end, and waits until that file is
// gone, so that the window can be looked at from outside.
#include "app/Program.h"
#include "forms/TForm.h"
#include "forms/TLabel.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/Unit1.h"
#include "tests/FitFaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        wait(50);
    }
    return true;
}

class Probe
{
public:
    explicit Probe(const QString &folder)
        : folder_(folder), report_(folder + QStringLiteral("/report.txt"))
    {
        report_.open(QIODevice::WriteOnly | QIODevice::Text);
        out_.setDevice(&report_);
        out_.setEncoding(QStringConverter::Utf8);
    }

    void check(bool passed, const QString &what)
    {
        out_ << (passed ? "PASS: " : "FAIL: ") << what << '\n';
        out_.flush();
    }

    void run(int number, TForm *form, QSize designed);

private:
    // Hands the window over to be looked at from outside, and waits until
    // that is done.
    void showOutside(int number, TForm *form, QRect view, const char *part);

    QString folder_;
    QFile report_;
    QTextStream out_;
};

void Probe::showOutside(int number, TForm *form, QRect view, const char *part)
{
    const QString shownPath = folder_ + QStringLiteral("/shown.txt");
    {
        QFile shown(shownPath + QStringLiteral(".new"));
        shown.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream text(&shown);
        text.setEncoding(QStringConverter::Utf8);
        text << number << '\t' << form->windowTitle() << '\t' << view.x() << ' ' << view.y() << ' '
             << view.width() << ' ' << view.height() << '\t' << part << '\n';
    }
    // Renamed into place, so that it is never read half written.
    QFile::rename(shownPath + QStringLiteral(".new"), shownPath);
    check(waitFor([&] { return !QFile::exists(shownPath); }, 120000),
          QStringLiteral("Form%1 was looked at from outside (%2)")
              .arg(number)
              .arg(QLatin1String(part)));
}

void Probe::run(int number, TForm *form, QSize designed)
{
    const QRect available = form->screen()->availableGeometry();
    const bool holdsTheDesign = available.contains(QRect(form->designedPosition(), designed));
    form->Show();
    const bool exposed = waitFor(
        [form] { return form->windowHandle() && form->windowHandle()->isExposed(); }, 30000);
    check(exposed, QStringLiteral("Form%1 is shown").arg(number));
    if (!exposed)
        return;
    // The window manager has had its say on the size once the window is drawn.
    wait(500);

    const qreal ratio = form->devicePixelRatioF();
    const QString size = QStringLiteral("Form%1 %2x%3 of %4x%5 at %6 in %7x%8")
                             .arg(number)
                             .arg(form->width())
                             .arg(form->height())
                             .arg(designed.width())
                             .arg(designed.height())
                             .arg(ratio)
                             .arg(available.width())
                             .arg(available.height());
    QScrollArea *scroller = form->clientScroller();
    const bool vertical = scroller && scroller->verticalScrollBar()->isVisible();
    const bool horizontal = scroller && scroller->horizontalScrollBar()->isVisible();
    const int bar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
    if (holdsTheDesign) {
        // Text wider in this face than in the design's wraps, and the window
        // grows down for it; nothing else changes its size.
        QStringList reflowed;
        for (const TLabel *label : form->findChildren<TLabel *>())
            if (label->isVisibleTo(form) && label->isReflowed())
                reflowed << label->objectName();
        const bool height = reflowed.isEmpty()
                                ? qAbs(form->height() - designed.height()) * ratio <= 1.5
                                : form->height() >= designed.height();
        check(qAbs(form->width() - designed.width()) * ratio <= 1.5 && height && !vertical &&
                  !horizontal,
              size + QStringLiteral(": at its designed size, no scroll bar") +
                  (reflowed.isEmpty() ? QString()
                                      : QStringLiteral(" (taller where it wrapped ") +
                                            reflowed.join(QLatin1Char(' ')) + QLatin1Char(')')));
    } else {
        check(form->width() <= designed.width() + bar,
              size + QStringLiteral(": no wider than designed and a scroll bar"));
        check(!horizontal || designed.width() + (vertical ? bar : 0) > available.width(),
              size + QStringLiteral(": no sideways scrolling where the screen holds the width"));
    }
    check(available.contains(form->frameGeometry()),
          size + QStringLiteral(": whole in the work area at %1,%2")
                     .arg(form->frameGeometry().x())
                     .arg(form->frameGeometry().y()));

    const QRect client = TForm::clientRectFor(form->size());
    const QRect viewRect = scroller ? QRect(scroller->viewport()->mapTo(form, QPoint(0, 0)),
                                            scroller->viewport()->size())
                                    : client;
    const QStringList faults = fitFaults(form, viewRect.width(), holdsTheDesign);
    check(faults.isEmpty(),
          size + QStringLiteral(": every control beside the scroll bars, every label whole ") +
              faults.join(QLatin1Char(' ')));

    const QRect deviceView((QPointF(viewRect.topLeft()) * ratio).toPoint(),
                           (QSizeF(viewRect.size()) * ratio).toSize());
    showOutside(number, form, deviceView, "start");
    // What lies below the screen's edge, as one sees it after scrolling.
    if (vertical) {
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        wait(300);
        showOutside(number, form, deviceView, "end");
        scroller->verticalScrollBar()->setValue(0);
    }
    if (number != 1)
        form->close();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    return Program::run(argc, argv, [folder](TForm *) {
        const QList<TForm *> forms = {Form1, Form2, Form3, Form4, Form5,
                                      Form6, Form7, Form8, Form9, Form10};
        // As built from their descriptions, before any is shown (a window
        // builds its controls when it is first shown or polished).
        QList<QSize> designed;
        for (TForm *form : forms) {
            form->ensurePolished();
            designed << form->size();
        }
        QTimer::singleShot(0, qApp, [folder, forms, designed] {
            Probe probe(folder);
            for (int i = 0; i < forms.size(); ++i)
                probe.run(i + 1, forms.at(i), designed.at(i));
            QCoreApplication::exit(0);
        });
    });
}
