#pragma once

// What every benchmark measures with: its own output streams and the process's memory, read from
// /proc (Linux), in MiB.

#include "platform/RichEdit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <ctime>

namespace Measure {

// Without a display a benchmark runs offscreen; one started with a platform of its own (an X server
// for real windows) keeps it. Called before the application object is made.
inline void offscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Waits until the editor has all its text and knows how many lines it shows: a big file goes into
// its window in slices after the window shows, and until then the text is neither searched nor
// edited; its wrapped lines are then counted in slices while the program is idle, which would
// show in what is measured next.
inline void untilReady(const Platform::RichEdit *editor)
{
    while (editor->isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    editor->displayedLineCount();
    while (!editor->displayedLinesKnown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

inline QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The processor time of the whole process, every thread's, in seconds.
inline double processorSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// A field of /proc/self/status given in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The process's memory peak so far.
inline double peakMiB()
{
    return statusMiB("VmHWM");
}

inline double residentMiB()
{
    return statusMiB("VmRSS");
}

// Sets the process's memory peak back to what it holds now (Linux 4.0 and later), so that a peak
// can be read for one step of a scenario.
inline bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The processor time the calling thread has used.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Watches the user-interface thread with a timer that fires every millisecond until stopped: the
// longest gap between two of its ticks is the longest the program could not have answered a key;
// beside it, the longest the thread computed between two ticks, which leaves out the time it
// waited for a processor that other programs kept busy.
class HoldUpWatch {
public:
    HoldUpWatch()
    {
        m_tick.start();
        m_cpuAtTick = threadCpuNs();
        m_probe.setTimerType(Qt::PreciseTimer);
        m_probe.setInterval(1);
        QObject::connect(&m_probe, &QTimer::timeout, [this] {
            m_longestGap = std::max(m_longestGap, m_tick.nsecsElapsed());
            m_tick.restart();
            const qint64 cpu = threadCpuNs();
            m_longestBusy = std::max(m_longestBusy, cpu - m_cpuAtTick);
            m_cpuAtTick = cpu;
        });
        m_probe.start();
    }

    // Ends the watch, counting the time since the last tick as a gap too: a thread held up until
    // the end of what is measured has not ticked since.
    void stop()
    {
        m_probe.stop();
        m_longestGap = std::max(m_longestGap, m_tick.nsecsElapsed());
        m_longestBusy = std::max(m_longestBusy, threadCpuNs() - m_cpuAtTick);
    }

    double longestGapMs() const { return m_longestGap / 1e6; }
    double longestBusyMs() const { return m_longestBusy / 1e6; }

private:
    QTimer m_probe;
    QElapsedTimer m_tick;
    qint64 m_cpuAtTick = 0;
    qint64 m_longestGap = 0;
    qint64 m_longestBusy = 0;
};

} // namespace Measure
