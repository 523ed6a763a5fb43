# The anchor bench_exportacao measures the XLS export's size against: the same cells written by xlwt
# (Debian's python3-xlwt), the plain way of writing an .xls from Python. It is used as its documentation
# shows: one Workbook, one style per number format (made once with easyxf), sheet.write for each cell and
# Workbook.save; xlwt itself stores a number as RK where that is exact (whole numbers and hundredths in 30
# bits), adjacent ones in MULRK records, and the rest as NUMBER records.
#
#     /usr/bin/python3 bench/Planilhaxlwt.py CELLS OUT.xls
#
# CELLS, written by bench_exportacao from the same data file the export reads: the headings on the first
# line, tab-separated; then one line a row, tab-separated: the time stamp's date-time double, then each
# channel's "decimals:value" (the value a double written in full) or nothing for a sample without a value.
# A worksheet holds the headings and 65,535 rows, as the export's do.
import sys

import xlwt

LINHAS_POR_PLANILHA = 65535


def main(celulas, saida):
    livro = xlwt.Workbook()
    cabecalho = xlwt.easyxf("font: bold on")
    data = xlwt.easyxf(num_format_str="yyyy/mm/dd hh:mm:ss")
    casas = [xlwt.easyxf(num_format_str="0" if n == 0 else "0." + "0" * n) for n in range(7)]
    with open(celulas, encoding="utf-8") as entrada:
        titulos = entrada.readline().rstrip("\n").split("\t")
        planilha, linha, numero = None, 0, 0
        for texto in entrada:
            if planilha is None or linha > LINHAS_POR_PLANILHA:
                numero += 1
                planilha = livro.add_sheet("Dados" if numero == 1 else "Dados (%d)" % numero)
                for coluna, titulo in enumerate(titulos):
                    planilha.write(0, coluna, titulo, cabecalho)
                linha = 1
            campos = texto.rstrip("\n").split("\t")
            if campos[0]:
                planilha.write(linha, 0, float(campos[0]), data)
            for coluna, campo in enumerate(campos[1:], start=1):
                if campo:
                    decimais, valor = campo.split(":")
                    planilha.write(linha, coluna, float(valor), casas[int(decimais)])
            linha += 1
    livro.save(saida)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
