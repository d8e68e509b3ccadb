object Form1: TForm1
  Left = 100
  Top = 100
  Width = 500
  Height = 400
  Caption = 'x'
  Font.Height = -13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 13
    AutoSize = False
    FocusControl = EditLaenge
  end
  object EditLaenge: TEdit
    Left = 60
    Top = 8
    Width = 80
    Height = 24
    Text = '1.5e3'
    TabOrder = 0
  end
  object EditGrad: TEdit
    Left = 60
    Top = 40    Width = 80
    Height = 24
    TabOrder = 1
  end
  object Timer1: TTimer
    Interval = 10
  end
  object ElasticForm1: TElasticForm
    DesignScreenWidth = 1024
    DesignScreenHeight = 738
    DesignPixelsPerInch = 120
    DesignFormWidth =005 
    DesignFormHeight = 400
    DesignFormClientWidth = 484
    DesignFormClientHeight = 362
    DesignFormLeft = 100
    DesignFormTop = 100
    MaximizedPosX = -10
    MinimumTrackWidth = 200
    MaximumTrackHeight = -80
    MaintainProportions = True
    ElasticFont = False
    EFActiveControl = 'EditGrad'
    Version = 1001.0
  end
end
