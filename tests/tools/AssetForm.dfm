object AssetForm: TForm
  Caption = 'Assets'
  object Image1: TImage
    Left = 0
    Picture.Data = {@asset TJPEGImage ../../calculator/assets/rudder.jpg}
    Stretch = True
  end
  object Button1: TBitBtn
    Glyph.Data = {@asset TBitmap ../../calculator/assets/tick.bmp}
    NumGlyphs = 2
  end
end
