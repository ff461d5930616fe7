#pragma once

#include "SichtSchnittstelle.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

// A view for the file model's tests: answers the caret line and the tab setting it is
// given, and records what the model tells it. It waits for a walk beside it by asking
// until the walk has ended (running beimWarten first, once), and counts the ends of such
// walks.
class t_SichtAttrappe : public t_SichtSchnittstelle {
public:
    t_Zeile caretZeile = 0;
    bool expandTabs = true;

    std::vector<t_Zeile> zurueckgesetzt; // LineCountReset, in order
    std::vector<t_Zeile> gefunden;       // LineCountFound, in order
    int busyAn = 0;
    int busyAus = 0;
    int neuGezeichnet = 0;
    int gewartet = 0;
    std::atomic<int> nebenlaeufeFertig{0};
    std::function<void()> beimWarten;

    t_Zeile CaretLine() const override { return caretZeile; }
    bool ExpandTabs() const override { return expandTabs; }
    void LineCountReset(t_Zeile anzahl) override { zurueckgesetzt.push_back(anzahl); }
    void LineCountFound(t_Zeile anzahl) override { gefunden.push_back(anzahl); }
    void ShowBusyCursor() override { ++busyAn; }
    void HideBusyCursor() override { ++busyAus; }
    void Repaint() override { ++neuGezeichnet; }
    void Warten(const std::function<bool()> &fertig) override
    {
        ++gewartet;
        if (beimWarten)
            std::exchange(beimWarten, {})();
        while (!fertig())
            std::this_thread::yield();
    }
    void NebenlaufFertig() override { ++nebenlaeufeFertig; }
};
