#pragma once

// The title picture shown while the program starts. It sits over the main window for four
// seconds, or until the first key or mouse-button press anywhere in the program, which it
// takes for itself.

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

namespace quendral {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisplayMilliseconds = 4000;

    // Set once by start-up: false when the program was started for embedding or automation.
    static void SetAllowed(bool allowed);
    // Shows the picture in front of `owner` (the main window, not yet visible), unless one is
    // up already. Start-up calls it once.
    static void ShowOver(QWidget* owner);
    // Offered every event of the program before anything else sees it. Takes a key press or a
    // mouse-button press while the picture is up, and takes the picture away with it.
    static bool FilterInput(QEvent* event);

    static SplashWindow* Current() { return s_current; }

    // The title picture for a screen of `devicePixelRatio` device pixels to the logical one:
    // drawn at twice its size for any screen finer than one to one, so that it is sharp there.
    // Either way its logical size is 520 by 317. Null when the picture is missing.
    static QPixmap Picture(qreal devicePixelRatio);

    void Dismiss();

    ~SplashWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    SplashWindow(QWidget* owner, QPixmap picture);

    QPixmap m_picture;
    QBasicTimer m_timer;
    QWidget* m_owner;

    static bool s_allowed;
    static SplashWindow* s_current;
};

} // namespace quendral
