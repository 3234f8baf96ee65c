#pragma once

#include <QElapsedTimer>

// When to set a progress bar during a long task that runs without the event loop. Setting the bar
// paints it at once, which costs more than a small step of the task: it is set when it has moved
// by a thousandth, and not more often than the eye can follow.
class TBarPace {
public:
    static constexpr qint64 intervalMs = 25;

    void restart() { m_shown.invalidate(); }
    // Whether the bar, now at position of total, is to be set.
    bool due(qint64 position, qint64 total)
    {
        if (total <= 0 || position * 1000 / total == (position - 1) * 1000 / total)
            return false;
        if (m_shown.isValid() && m_shown.elapsed() < intervalMs)
            return false;
        m_shown.start();
        return true;
    }

private:
    QElapsedTimer m_shown;
};
