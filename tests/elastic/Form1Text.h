#pragma once

// The calculator window's stored description with its elastic component's design metrics,
// reduced to what the elastic routines read: bounds, fonts and the design screen.
inline constexpr const char* kForm1Text = R"(object Form1: TForm
  Left = 406
  Top = 164
  Width = 788
  Height = 361
  Font.Height = -11
  object Image1: TImage
    Left = 0
    Top = 8
    Width = 753
    Height = 297
  end
  object Label1: TLabel
    Left = 734
    Top = 112
    Width = 7
    Height = 20
    Font.Height = -16
  end
  object Label2: TLabel
    Left = 638
    Top = 147
    Width = 25
    Height = 16
    Font.Height = -13
  end
  object Label3: TLabel
    Left = 456
    Top = 92
    Width = 25
    Height = 16
    Font.Height = -13
  end
  object Label4: TLabel
    Left = 16
    Top = 8
    Width = 610
    Height = 24
    Font.Height = -19
  end
  object Label5: TLabel
    Left = 168
    Top = 296
    Width = 117
    Height = 13
  end
  object Label6: TLabel
    Left = 312
    Top = 296
    Width = 88
    Height = 13
  end
  object EditLaenge: TEdit
    Left = 407
    Top = 88
    Width = 40
    Height = 24
    Font.Height = -13
    TabOrder = 0
  end
  object EditAusschlag: TEdit
    Left = 592
    Top = 144
    Width = 42
    Height = 24
    Font.Height = -13
    TabOrder = 1
  end
  object EditGrad: TEdit
    Left = 696
    Top = 112
    Width = 33
    Height = 24
    Font.Height = -13
    TabOrder = 2
  end
  object Button1: TBitBtn
    Left = 637
    Top = 172
    Width = 25
    Height = 25
    TabOrder = 3
  end
  object Button2: TBitBtn
    Left = 731
    Top = 140
    Width = 25
    Height = 24
    TabOrder = 4
  end
  object XPManifest1: TXPManifest
  end
  object ElasticForm1: TElasticForm
    DesignScreenWidth = 1696
    DesignScreenHeight = 921
    DesignPixelsPerInch = 96
    DesignFormWidth = 788
    DesignFormHeight = 361
    DesignFormClientWidth = 772
    DesignFormClientHeight = 323
    DesignFormLeft = 406
    DesignFormTop = 164
    Font.Height = -11
  end
end
)";
