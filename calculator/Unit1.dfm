object Form1: TForm1
  Left = 406
  Top = 164
  Width = 788
  Height = 361
  Caption = 'Quintemar-Rechner V.1.0'
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  KeyPreview = True
  OnKeyUp = FormKeyUp
  PixelsPerInch = 96
  Scaled = False
  TextHeight = 13
  object Image1: TImage
    Left = 0
    Top = 8
    Width = 753
    Height = 297
    Picture.Data = {@asset TJPEGImage assets/rudder.jpg}
    Stretch = True
  end
  object Label1: TLabel
    Left = 734
    Top = 112
    Width = 7
    Height = 20
    Caption = #176
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label2: TLabel
    Left = 638
    Top = 147
    Width = 25
    Height = 16
    Caption = 'mm'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label3: TLabel
    Left = 456
    Top = 92
    Width = 25
    Height = 16
    Caption = 'mm'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label4: TLabel
    Left = 16
    Top = 8
    Width = 610
    Height = 24
    Caption = 'Ruderl'#228'nge und den Quintemar in Grad oder mm eintragen :'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -19
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label5: TLabel
    Left = 168
    Top = 296
    Width = 117
    Height = 13
    Caption = 'Programm: das Rudertool'
  end
  object Label6: TLabel
    Left = 312
    Top = 296
    Width = 88
    Height = 13
    Caption = 'Entwurf: Werkstatt'
  end
  object EditLaenge: TEdit
    Left = 407
    Top = 88
    Width = 40
    Height = 24
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
    Text = '50'
    OnKeyUp = EditLaengeKeyUp
  end
  object EditAusschlag: TEdit
    Left = 592
    Top = 144
    Width = 42
    Height = 24
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
    Text = '13'
    OnKeyUp = EditAusschlagKeyUp
  end
  object EditGrad: TEdit
    Left = 696
    Top = 112
    Width = 33
    Height = 24
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 2
    Text = '15'
    OnKeyUp = EditGradKeyUp
  end
  object Button1: TBitBtn
    Left = 637
    Top = 172
    Width = 25
    Height = 25
    TabOrder = 3
    OnClick = Button1Click
    Glyph.Data = {@asset TBitmap assets/tick.bmp}
    NumGlyphs = 2
  end
  object Button2: TBitBtn
    Left = 731
    Top = 140
    Width = 25
    Height = 24
    TabOrder = 4
    OnClick = Button2Click
    Glyph.Data = {@asset TBitmap assets/tick.bmp}
    NumGlyphs = 2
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
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Version = 1000.000000000000000000
  end
end
