// A save and a load of the elastic component's window state for forms of 12, 100 and 1000
// registered controls, on the real file store in a temporary configuration folder.
#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TEdit.h"
#include "platform/win/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// The user's configuration folder for the run: a fresh one, removed at the end.
class TemporaryConfigFolder {
public:
    TemporaryConfigFolder() {
        std::string pattern = (fs::temp_directory_path() / "storage-bench.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("no temporary folder for the benchmark");
        }
        folder_ = pattern;
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        win::SetRegistryRoot({});
    }
    TemporaryConfigFolder(const TemporaryConfigFolder&) = delete;
    TemporaryConfigFolder& operator=(const TemporaryConfigFolder&) = delete;
    ~TemporaryConfigFolder() { fs::remove_all(folder_); }

private:
    fs::path folder_;
};

// A form "Form1" with `count` registered edit fields and storage on.
struct StoredForm {
    explicit StoredForm(int count) : form(std::make_unique<TForm>(nullptr)) {
        form->SetName("Form1");
        form->SetBounds(100, 200, 500, 400);
        elastic = new TElasticForm(form.get());
        elastic->ElFrmIniFile = "Software\\Bench\\Rudder";
        elastic->FScreenWidth = 1696;
        elastic->FScreenHeight = 921;
        for (int i = 0; i < count; ++i) {
            auto* control = new TEdit(form.get());
            control->SetParent(form.get());
            control->SetVisible(i % 3 != 0);
            elastic->FControlList.push_back(control);
            elastic->FFrames.push_back(std::make_unique<TefFrame>());
            elastic->FFrames.back()->FFrameOwner = elastic;
        }
        elastic->FControlCount = count;
    }

    std::unique_ptr<TForm> form;
    TElasticForm* elastic = nullptr; // owned by the form
};

void BM_SaveWindowState(benchmark::State& state) {
    const TemporaryConfigFolder config;
    StoredForm stored(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stored.elastic->SaveWindowState();
    }
    state.SetComplexityN(state.range(0));
}

void BM_LoadWindowState(benchmark::State& state) {
    const TemporaryConfigFolder config;
    StoredForm stored(static_cast<int>(state.range(0)));
    stored.elastic->SaveWindowState();
    for (auto _ : state) {
        stored.elastic->LoadWindowState();
        if (!stored.elastic->FPlacementLoaded) {
            state.SkipWithError("the record was not loaded");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

// The counts of controls, in milliseconds, with the growth over the count.
void ControlCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(12)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

BENCHMARK(BM_SaveWindowState)->Apply(ControlCounts);
BENCHMARK(BM_LoadWindowState)->Apply(ControlCounts);

} // namespace
