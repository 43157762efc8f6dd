#pragma once

// A library of equaliser files as a user collects them: a headphone-correction results tree (a folder per
// source, one per model, "<model> ParametricEQ.txt" and "<model> GraphicEQ.txt"), settings files and
// target tables. The tests and the library bench build it in a temporary folder.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Files the tests look for by name; the generated ones never share their words "HD", "DT", "770",
// "Harman", "Jazz" or "Café".
inline const std::vector<std::string>& namedLibraryFiles() {
    static const std::vector<std::string> files{
        "oratory1990/Sennheiser HD 600/Sennheiser HD 600 ParametricEQ.txt",
        "oratory1990/Sennheiser HD 600/Sennheiser HD 600 GraphicEQ.txt",
        "oratory1990/Sennheiser HD 650/Sennheiser HD 650 ParametricEQ.txt",
        "oratory1990/Sennheiser HD 800 S/Sennheiser HD 800 S ParametricEQ.txt",
        "crinacle/Beyerdynamic DT 770 Pro 80 Ohm/Beyerdynamic DT 770 Pro 80 Ohm ParametricEQ.txt",
        "crinacle/Beyerdynamic DT 770 Pro 80 Ohm/Beyerdynamic DT 770 Pro 80 Ohm GraphicEQ.txt",
        "Targets/Harman over-ear 2018.csv",
        "Targets/Harman in-ear 2019 target.txt",
        "Settings/Jazz evening.xml",
        "Settings/Café du soir.xml",
    };
    return files;
}

// `count` relative paths: the named files, then generated models of many brands (two files each), with a
// settings file every so often and a target table now and then.
inline std::vector<std::string> libraryTreePaths(std::size_t count) {
    static const std::vector<std::string_view> sources{"oratory1990", "crinacle", "Rtings", "Innerfidelity",
                                                       "Headphone.com Legacy"};
    static const std::vector<std::string_view> brands{
        "Sennheiser", "Beyerdynamic", "AKG",   "Audio-Technica", "Sony",     "HIFIMAN", "Focal",  "Audeze",
        "Koss",       "Shure",        "Grado", "Philips",        "Moondrop", "Bose",    "Fostex", "Final"};
    static const std::vector<std::string_view> series{"Studio", "Pro", "Air", "Neo", "Wave", "Signature", "Mk"};
    std::vector<std::string> paths = namedLibraryFiles();
    paths.resize(std::min(paths.size(), count));
    for (std::size_t i = 0; paths.size() < count; ++i) {
        if (i % 9 == 4) {
            paths.push_back("Settings/Evening " + std::to_string(i) + ".xml");
            continue;
        }
        if (i % 31 == 7) {
            paths.push_back("Targets/Room curve " + std::to_string(i) + ".csv");
            continue;
        }
        const std::string model = std::string(brands[i % brands.size()]) + " " +
                                  std::string(series[(i / brands.size()) % series.size()]) + " " +
                                  std::to_string(100 + (i * 37) % 900) + (i % 5 == 0 ? " Wireless" : "");
        const std::string folder = std::string(sources[i % sources.size()]) + "/" + model + "/" + model;
        paths.push_back(folder + " ParametricEQ.txt");
        if (paths.size() < count)
            paths.push_back(folder + " GraphicEQ.txt");
    }
    return paths;
}

// What each kind of file holds: enough for the import and the preview to read.
inline std::string libraryFileContent(std::string_view path) {
    if (path.ends_with(".xml"))
        return "<Tarn_DSP><module><eqGroup><param>-1</param><param>0</param><eqList>"
               "<eq index=\"2\"><param name=\"gain\">150</param></eq></eqList></eqGroup></module>"
               "<module><param name=\"volume\">240</param></module></Tarn_DSP>";
    if (path.ends_with(".csv") || path.ends_with("target.txt"))
        return "frequency,raw\n20,4.0\n200,1.0\n1000,0.0\n10000,-2.0\n20000,-6.0\n";
    if (path.ends_with("GraphicEQ.txt"))
        return "GraphicEQ: 20 3.0; 100 2.0; 1000 0.0; 5000 -1.5; 20000 -4.0\n";
    return "Preamp: -4.1 dB\nFilter 1: ON LSC Fc 105 Hz Gain 3.5 dB Q 0.70\n"
           "Filter 2: ON PK Fc 3000 Hz Gain -4.0 dB Q 2.00\n";
}

inline void writeLibraryFile(const std::filesystem::path& root, const std::string& relativePath) {
    const std::filesystem::path path =
        root / std::filesystem::path(std::u8string(relativePath.begin(), relativePath.end()));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << libraryFileContent(relativePath);
}

// Writes the files at `paths` under `root`.
inline void writeLibraryTree(const std::filesystem::path& root, const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        writeLibraryFile(root, path);
}

}  // namespace testsupport
