#pragma once

#include <QString>

#include <functional>

// The test files of the viewer's benchmarks: text files of 80-byte lines ended by LF,
// "vistrane-bench-<MiB>MiB.txt" in a folder; only the last line holds kSuchText.

inline constexpr int kZeilenLaenge = 80;
inline constexpr char kSuchText[] = "ZIELMARKE-QX";

// The file of that size in the folder, made when it is not there yet; empty when it
// cannot be written. The folder is the caller's to clean up.
QString BenchDatei(const QString &ordner, qint64 mib);

// Reads the whole file once, so that every measurement finds it in the page cache.
void WaermeAuf(const QString &pfad);

// The best time of three runs in milliseconds; vorbereiten runs untimed before each.
double Beste(const std::function<void()> &vorbereiten, const std::function<void()> &messen);
