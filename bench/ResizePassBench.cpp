// One scaling pass of the elastic component over forms of 12, 100 and 1000 registered
// controls, on the headless host. Every pass changes the form's size, so every control is
// really rescaled.
#include "elastic/ElastFrm.h"
#include "platform/classes/FormReader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

struct ControlRow {
    const char* className;
    const char* name;
    int left, top, width, height;
    int fontHeight; // 0: the form's font
};

// The calculator window's controls.
constexpr ControlRow kForm1Controls[] = {
    {"TImage", "Image1", 0, 8, 753, 297, 0},
    {"TLabel", "Label1", 734, 112, 7, 20, -16},
    {"TLabel", "Label2", 638, 147, 25, 16, -13},
    {"TLabel", "Label3", 456, 92, 25, 16, -13},
    {"TLabel", "Label4", 16, 8, 610, 24, -19},
    {"TLabel", "Label5", 168, 296, 117, 13, 0},
    {"TLabel", "Label6", 312, 296, 88, 13, 0},
    {"TEdit", "EditLaenge", 407, 88, 40, 24, -13},
    {"TEdit", "EditAusschlag", 592, 144, 42, 24, -13},
    {"TEdit", "EditGrad", 696, 112, 33, 24, -13},
    {"TBitBtn", "Button1", 637, 172, 25, 25, 0},
    {"TBitBtn", "Button2", 731, 140, 25, 24, 0},
};

// The stored description of a form like the calculator window with these controls, each
// named after its row with its index appended.
std::string FormText(std::span<const ControlRow> controls) {
    std::string text = "object Form1: TForm\n  Left = 406\n  Top = 164\n  Width = 788\n"
                       "  Height = 361\n  Font.Height = -11\n";
    int index = 0;
    for (const ControlRow& c : controls) {
        text += "  object " + std::string(c.name) + "_" + std::to_string(index++) + ": " +
                c.className + "\n    Left = " + std::to_string(c.left) +
                "\n    Top = " + std::to_string(c.top) +
                "\n    Width = " + std::to_string(c.width) +
                "\n    Height = " + std::to_string(c.height) + "\n";
        if (c.fontHeight != 0)
            text += "    Font.Height = " + std::to_string(c.fontHeight) + "\n";
        text += "  end\n";
    }
    text += "  object ElasticForm1: TElasticForm\n    DesignScreenWidth = 1696\n"
            "    DesignScreenHeight = 921\n    DesignFormWidth = 788\n"
            "    DesignFormHeight = 361\n    DesignFormClientWidth = 772\n"
            "    DesignFormClientHeight = 323\n    DesignFormLeft = 406\n"
            "    DesignFormTop = 164\n  end\nend\n";
    return text;
}

// `count` controls taken round from the calculator window's: 12 are its very controls.
std::vector<ControlRow> ManyControls(int count) {
    std::vector<ControlRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(kForm1Controls[i % std::size(kForm1Controls)]);
    return rows;
}

void RunPasses(benchmark::State& state, const std::string& text) {
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentText(form.get(), text);
    auto* elastic = dynamic_cast<TElasticForm*>(form->FindComponent("ElasticForm1"));
    elastic->ComputeStartGeometry();
    elastic->FInitialised = true;
    elastic->Resize();
    constexpr int kSizes[2][2] = {{1000, 450}, {788, 361}};
    int next = 0;
    for (auto _ : state) {
        form->SetBounds(0, 0, kSizes[next][0], kSizes[next][1]);
        elastic->Resize();
        next = 1 - next;
    }
    state.counters["controls"] = elastic->FControlCount;
    state.SetComplexityN(elastic->FControlCount);
}

void BM_ResizePass(benchmark::State& state) {
    const std::vector<ControlRow> rows = ManyControls(static_cast<int>(state.range(0)));
    RunPasses(state, FormText(rows));
}
BENCHMARK(BM_ResizePass)
    ->Arg(12)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace
