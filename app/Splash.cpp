#include "app/Splash.h"

#include "app/platform/Prompts.h"
#include "app/shell/Resources.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <utility>

namespace quendral {

bool SplashWindow::s_allowed = false;
SplashWindow* SplashWindow::s_current = nullptr;

void SplashWindow::SetAllowed(bool allowed) {
    s_allowed = allowed;
}

QPixmap SplashWindow::Picture(qreal devicePixelRatio) {
    InitResources();
    if (devicePixelRatio > 1) {
        QPixmap sharp(QStringLiteral(":/splash@2x.png"));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return {QStringLiteral(":/splash.bmp")};
}

void SplashWindow::ShowOver(QWidget* owner) {
    if (!s_allowed || s_current)
        return;
    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QPixmap picture = Picture(screen ? screen->devicePixelRatio() : 1);
    if (picture.isNull())
        return; // no picture, no splash, and no message either
    auto* splash = new SplashWindow(owner, picture);
    splash->show();
    splash->repaint();
}

SplashWindow::SplashWindow(QWidget* owner, QPixmap picture)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(std::move(picture)), m_owner(owner) {
    s_current = this;
    // The picture stays on top of everything and takes the first key for itself: a box that
    // came up under it would wait unseen for a key that never reached it.
    Prompts::SetBeforeModal([] {
        if (s_current)
            s_current->Dismiss();
    });
    setObjectName(QStringLiteral("splash"));
    setAccessibleName(QStringLiteral("Quendral"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    // The owner is not on screen yet, so centre on the work area of the screen it will use.
    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    m_timer.start(kDisplayMilliseconds, this);
}

SplashWindow::~SplashWindow() {
    if (s_current == this)
        s_current = nullptr;
    if (!s_current)
        Prompts::SetBeforeModal(nullptr);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Pixel for pixel where the screen's ratio is the picture's; smoothly scaled where it is
    // not (a screen of one and a half device pixels to the point).
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

void SplashWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer.timerId())
        Dismiss();
}

void SplashWindow::Dismiss() {
    if (s_current == this)
        s_current = nullptr;
    m_timer.stop();
    close(); // deletes the object once its window is gone
    if (m_owner && m_owner->isVisible())
        m_owner->repaint();
}

bool SplashWindow::FilterInput(QEvent* event) {
    if (!s_current)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key that is also a shortcut (Alt+A, Ctrl+P) would run its command before any key
        // press is delivered; claiming it here turns it into a plain key press, which the
        // case below then takes.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        s_current->Dismiss();
        return true;
    default:
        return false;
    }
}

} // namespace quendral
